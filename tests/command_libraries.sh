#!/usr/bin/env bash
# The libraries each command loads, as the dynamic loader reports them: the light commands
# (--version, --help, check, observations, schedule, pchart's text, standard-time, CSV
# export and import, text pages) load none of cairo, libxlsxwriter, libzip, expat or PLplot; a PDF loads
# cairo, a workbook libxlsxwriter (read: libzip) and a p-chart picture PLplot, from the plugins
# found beside the programs, in the build tree, in an installed tree moved elsewhere, and not
# at all when the plugins are missing (one line on standard error, status 1, no output file).
# Usage: command_libraries.sh BUILD-DIR
set -uo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A project of one chart line and a printer file, in $work/study.
mkdir -p "$work/study"
cd "$work/study"
{ printf '%-197s' 'GEAR HOUSING'; printf '%-197s' ''; } >P1EA.DTA
printf '1\r\n' >P1EC.DTA
printf ' RANDOM NUMBERS\r\n  12  07\r\n' >LPT1.TXT
printf 'day,observations,occurrences\nMon,100,12\nTue,100,15\nWed,100,9\n' >days.csv

# The shared objects a command run loads (LD_DEBUG names each file it opens).
loaded() {  # program args...
  LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*generating link map.*/\1/p' | sort -u
}
expect_libraries() {  # bin, wanted regex or "", args...
  local bin="$1" wanted="$2"
  shift 2
  local libraries
  libraries="$(loaded "$bin/$@")"
  local heavy
  heavy="$(grep -E 'libcairo|libxlsxwriter|libfontconfig|libX11|libcrypto|libzip|libexpat|libplplot' <<<"$libraries" | tr '\n' ' ')"
  if [ -z "$wanted" ]; then
    [ -z "$heavy" ] && echo "ok: $* loads no heavy library" || fail "$* loads $heavy"
  else
    grep -qE "$wanted" <<<"$heavy" && echo "ok: $* loads $wanted" || fail "$* does not load $wanted ($heavy)"
  fi
}

check_tree() {  # bin
  local bin="$1"
  expect_libraries "$bin" "" mtmanal --version
  expect_libraries "$bin" "" mtmanal --help
  expect_libraries "$bin" "" mtmanal check P1
  expect_libraries "$bin" "" mtmanal export P1 --format csv -o csv
  expect_libraries "$bin" "" mtmanal import P2 csv/P1-chart.csv --header csv/P1-header.csv --replace
  expect_libraries "$bin" "" mtmanal print-pdf -o pages.txt
  expect_libraries "$bin" "" mtmanal report P1 --chart -o report.txt
  expect_libraries "$bin" "" statanal --version
  expect_libraries "$bin" "" statanal observations --p 0.2 --relative-accuracy 5%
  expect_libraries "$bin" "" statanal schedule --start 08:00 --end 09:00 --count 3 --seed 1
  expect_libraries "$bin" "" statanal pchart days.csv --format json
  expect_libraries "$bin" "" statanal standard-time --total-minutes 480 --units 100 --allowance 10% --proportion 85% --rating 110%
  expect_libraries "$bin" "libxlsxwriter" mtmanal export P1 -o book.xlsx
  expect_libraries "$bin" "libzip" mtmanal import P3 book.xlsx --replace
  # The chart of a header alone: its six fields (113 bytes) and the count come back.
  cmp -s -n 113 P2EA.DTA P1EA.DTA && cmp -s -n 113 P3EA.DTA P1EA.DTA && cmp -s P2EC.DTA P1EC.DTA &&
    cmp -s P3EC.DTA P1EC.DTA && echo "ok: the imports are written" ||
    fail "no import from $bin"
  expect_libraries "$bin" "libplplot" statanal pchart days.csv -o chart.png
  expect_libraries "$bin" "libcairo" statanal print-pdf -o pages.pdf
  [ "$(head -c 2 book.xlsx)" = "PK" ] && echo "ok: the workbook is written" || fail "no workbook from $bin"
  [ "$(head -c 5 pages.pdf)" = "%PDF-" ] && echo "ok: the PDF is written" || fail "no PDF from $bin"
  [ "$(head -c 4 chart.png | tail -c 3)" = "PNG" ] && echo "ok: the p-chart is drawn" || fail "no p-chart from $bin"
  rm -f book.xlsx pages.pdf chart.png
}

echo "# the build tree"
check_tree "$build/bin"

for plugin in "$build"/libexec/mtmstat/{pdf-pages,xlsx-workbook,p-chart-plot}.so; do
  exported="$(nm -D --defined-only "$plugin" | awk '{print $3}' | tr '\n' ' ')"
  [[ "$exported" =~ ^mtmstat_[a-z_]*_plugin\ $ ]] && echo "ok: $(basename "$plugin") exports $exported" ||
    fail "$(basename "$plugin") exports $exported"
done

echo "# an installed tree, moved"
cmake --install "$build" --prefix "$work/installed" >/dev/null || fail "cmake --install"
mv "$work/installed" "$work/moved"
check_tree "$work/moved/bin"

echo "# the programs without their plugins"
mkdir -p "$work/bare/bin"
cp "$work/moved/bin/mtmanal" "$work/moved/bin/statanal" "$work/bare/bin/"
for command in "mtmanal export P1 -o book.xlsx" "statanal print-pdf -o pages.pdf"; do
  read -r program args <<<"$command"
  # shellcheck disable=SC2086
  err="$("$work/bare/bin/$program" $args 2>&1 >/dev/null)"
  status=$?
  output="${args##* }"
  if [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && [[ "$err" == *"cannot load "*".so"* ]] &&
     [ ! -e "$output" ]; then
    echo "ok: $command without its plugin: $err"
  else
    fail "$command without its plugin: status $status, '$err'"
  fi
done
[ "$("$work/bare/bin/mtmanal" --version)" = "$("$build/bin/mtmanal" --version)" ] &&
  echo "ok: the light commands need no plugin" || fail "mtmanal --version needs its plugins"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "all library checks pass"
