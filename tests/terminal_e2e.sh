#!/usr/bin/env bash
# End-to-end checks of the real terminal backend inside tmux: the monitor question and the
# title screens under each display mode, start, type, quit, and the terminal restored after
# quit, Ctrl+C, SIGTERM and SIGHUP (files intact); a lone Esc acts at once; a small
# terminal gets a message; with --card, empty TMU answers take the card's values, and a card
# with faults refuses the start.
set -uo pipefail
mtmanal="$(realpath "$1")"
statanal="$(realpath "$2")"
socket="desk_e2e_$$"
work="$(mktemp -d)"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
failures=0

tm() { tmux -L "$socket" "$@"; }
screen_of() { tm capture-pane -t "$1" -p 2>/dev/null; }
wait_for() {  # session, text, seconds
  local i
  for ((i = 0; i < ${3:-5} * 20; i++)); do
    screen_of "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  return 1
}
check() {  # session, text, what
  if wait_for "$1" "$2" "${4:-5}"; then
    echo "ok: $3"
  else
    echo "FAIL: $3 (expected '$2')"
    screen_of "$1"
    failures=$((failures + 1))
  fi
}
# Answers the two pauses of the title screens and, when it is asked, the introduction
# question, then waits for the text the program shows next.
title_screens() {  # session, next text, what
  check "$1" "=---> Press any key when ready <---=" "$3: logo screen"
  tm send-keys -t "$1" Space
  check "$1" "KORVANE'S" "$3: welcome screen"
  tm send-keys -t "$1" Space
  local i
  for ((i = 0; i < 100; i++)); do
    if screen_of "$1" | grep -qF "Do you want the introduction"; then
      tm send-keys -t "$1" N Enter
      break
    fi
    screen_of "$1" | grep -qF -- "$2" && break
    sleep 0.05
  done
  check "$1" "$2" "$3: after the title screens"
}
# Whether the program running in a session has libchafa loaded.
loads_chafa() {  # session
  local pid
  pid="$(pgrep -P "$(tm display-message -p -t "$1" '#{pane_pid}')" | head -1)"
  grep -q libchafa "/proc/$pid/maps" 2>/dev/null
}
start() {  # session, width, height, program
  tm new-session -d -s "$1" -x "$2" -y "$3" \
    "sh -c '$4; echo EXIT=\$?; stty -a | grep -q \" icanon\" && stty -a | grep -q \" echo \" && echo TERMINAL-RESTORED; sleep 30'"
}

# First run in an empty directory: the monitor question, then the drawn logo under code 9.
mkdir fresh
start fresh 80 25 "cd $work/fresh && $mtmanal"
check fresh "DO YOU HAVE 1. CGA, 2. EGA OR 3. VGA?" "an empty directory gets the monitor question"
tm send-keys -t fresh "4" Enter
check fresh "SELECT 1, 2 OR 3:" "another answer asks again"
tm send-keys -t fresh "2" Enter
check fresh "TIRSO Software" "code 9: the drawn logo's label"
check fresh "Helping you over the peaks" "code 9: the slogan"
if screen_of fresh | grep -q "[▖▗▘▝▀▄▌▐▚▞▙▛▜▟]"; then
  echo "ok: code 9: the drawing shows as block elements"
else
  echo "FAIL: code 9: no block elements on the logo screen"
  screen_of fresh
  failures=$((failures + 1))
fi
if [ "$(od -An -c fresh/CONFIG.DTA | tr -d ' ')" = '9\r\n' ]; then
  echo "ok: answer 2 writes 9 CR LF to CONFIG.DTA"
else
  echo "FAIL: CONFIG.DTA holds '$(od -An -c fresh/CONFIG.DTA)'"
  failures=$((failures + 1))
fi
title_screens fresh "ENTER PROJECT NAME (UP TO 6 CHAR.):" "code 9"
tm send-keys -t fresh "P1" Enter
check fresh "8. QUIT" "code 9: main menu"
if loads_chafa fresh; then
  echo "ok: code 9: the drawings loaded libchafa"
else
  echo "FAIL: code 9: libchafa not loaded for the drawings"
  failures=$((failures + 1))
fi
tm send-keys -t fresh "8" Enter
check fresh "EXIT=0" "code 9: quit"

# Code 2: the character logo.
mkdir cga
printf '2\r\n' >cga/CONFIG.DTA
start cga 80 25 "cd $work/cga && env -u LANG -u LC_ALL -u LC_CTYPE $statanal"  # no locale: still UTF-8 characters
check cga "TIRSO SOFTWARE" "code 2: the character logo without the question"
check cga "of paper work encountered in statistical" "code 2: statanal's explanatory text"
check cga "█████████████████████████████████████████████" "code 2: the frame of full blocks"
title_screens cga "ENTER CHOICE 1 THROUGH 8" "code 2"
tm send-keys -t cga "8" Enter
check cga "EXIT=0" "code 2: quit"

# Code 0 for the remaining checks.
printf '0\r\n' >CONFIG.DTA
start quit 80 25 "$mtmanal"
check quit "of paper work encountered in methods" "code 0: mtmanal's explanatory text"
title_screens quit "ENTER PROJECT NAME (UP TO 6 CHAR.):" "code 0"
tm send-keys -t quit "abc" Escape "PRESS1" Enter
check quit "PROJECT NAME: PRESS1" "Esc clears the typed answer at once" 2
check quit "8. QUIT" "main menu shown"
if loads_chafa quit; then
  echo "FAIL: code 0: libchafa loaded though nothing is drawn"
  failures=$((failures + 1))
else
  echo "ok: code 0: nothing drawn, libchafa never loaded"
fi
tm send-keys -t quit "8" Enter
check quit "EXIT=0" "choice 8 quits"
check quit "TERMINAL-RESTORED" "terminal restored after quit"

start brk 80 25 "$statanal"
title_screens brk "2. NORMAL DISTRIBUTION & DEVIATION" "statanal"
tm send-keys -t brk C-c
check brk "EXIT=130" "Ctrl+C ends the program"
check brk "TERMINAL-RESTORED" "terminal restored after Ctrl+C"

start term 80 25 "$statanal"
title_screens term "ENTER CHOICE 1 THROUGH 8" "statanal menu for SIGTERM"
pkill -TERM -P "$(tm display-message -p -t term '#{pane_pid}')"
check term "EXIT=143" "SIGTERM ends the program"
check term "TERMINAL-RESTORED" "terminal restored after SIGTERM"

# SIGHUP in the middle of chart entry, with one line confirmed and the next half typed:
# the program ends, the terminal is restored and the files hold the confirmed line.
mkdir hup
printf '0\r\n' >hup/CONFIG.DTA
start hup 80 25 "cd $work/hup && $mtmanal"
title_screens hup "ENTER PROJECT NAME (UP TO 6 CHAR.):" "mtmanal for SIGHUP"
tm send-keys -t hup P Enter 3 Enter Enter Enter Enter
check hup "ENTER PART NAMES (UP TO 30 CHAR.):" "chart entry for SIGHUP"
tm send-keys -t hup PN Enter PNO Enter D Enter OP Enter AN Enter DT Enter Enter
check hup "DO YOU WANT A FULL REVIEW? Y/N:<N>" "chart header confirmed"
tm send-keys -t hup Enter LINE1 Enter 1 Enter M Enter 5 Enter 0 Enter Enter 1 Enter R Enter Enter
check hup "DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y>" "first line confirmed"
tm send-keys -t hup Enter Enter HALF
check hup "ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.): HALF" "second line half typed"
pkill -HUP -P "$(tm display-message -p -t hup '#{pane_pid}')"
check hup "EXIT=129" "SIGHUP ends the program"
check hup "TERMINAL-RESTORED" "terminal restored after SIGHUP"
if [ "$(od -An -c hup/PEC.DTA | tr -d ' ')" = '2\r\n' ] && [ "$(stat -c %s hup/PEA.DTA)" = 394 ] &&
  grep -q LINE1 hup/PEA.DTA; then
  echo "ok: after SIGHUP the chart holds the confirmed line and its count"
else
  echo "FAIL: after SIGHUP: count '$(od -An -c hup/PEC.DTA)', chart of $(stat -c %s hup/PEA.DTA) bytes"
  failures=$((failures + 1))
fi

# With a data card (--card), empty TMU answers take the card's values: the preceding line
# shows them. A card with faults refuses the start, each fault on its own line.
mkdir card
printf '0\r\n' >card/CONFIG.DTA
printf 'code,tmu,description\n# invented values\nR10C,12.9,reach\nM8B,9.7,move\n' >card/card.csv
printf 'code,tmu,description\nR10C,-1,reach\nM8B,x,move\n' >card/bad.csv
start card 80 25 "cd $work/card && $mtmanal --card card.csv"
title_screens card "ENTER PROJECT NAME (UP TO 6 CHAR.):" "mtmanal --card"
tm send-keys -t card P Enter 3 Enter Enter Enter Enter
check card "ENTER PART NAMES (UP TO 30 CHAR.):" "chart entry with a card"
tm send-keys -t card PN Enter PNO Enter D Enter OP Enter AN Enter DT Enter Enter
check card "DO YOU WANT A FULL REVIEW? Y/N:<N>" "chart header with a card"
tm send-keys -t card Enter LINE1 Enter 1 Enter R10C Enter Enter
check card "ENTER THE RIGHT HAND TMU VALUE FOR FREQUENCY OF 1:" "an empty left TMU answer goes on"
tm send-keys -t card Enter M8B Enter 1 Enter R Enter Enter
check card "DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y>" "the line with empty TMU answers confirmed"
tm send-keys -t card Enter Enter
check card "L.H.MOTION:R10CL.H.TMU:  12.9" "the left hand's TMU from the card"
check card "R.H.TMU   9.7R.H.MOTIONM8B" "the right hand's TMU from the card, after its symbol"
pkill -TERM -P "$(tm display-message -p -t card '#{pane_pid}')"
check card "TERMINAL-RESTORED" "terminal restored after the card session"
start badcard 80 25 "cd $work/card && $mtmanal --card bad.csv"
check badcard "mtmanal: bad.csv:2:6: the TMU of R10C is negative: -1" "a card's faults refuse the start"
check badcard "mtmanal: bad.csv:3:5: the TMU of M8B is not a number" "every fault listed"
check badcard "EXIT=3" "a card with faults: status 3"

# Keys as the line editor and the pauses see them: Backspace in both encodings and Left
# remove one character; a function key is one key at a pause.
start keys 80 25 "$mtmanal"
title_screens keys "ENTER PROJECT NAME (UP TO 6 CHAR.):" "keys"
tm send-keys -t keys "PRX" BSpace "E" C-h "ESSX" Left "1" Enter
check keys "PROJECT NAME: PRESS1" "Backspace (DEL and ^H) and Left remove the last character"
tm send-keys -t keys "2" Enter
check keys "TELEPHONE:" "the facilities review waits at its pause"
tm send-keys -t keys F5
check keys "ENTER CHOICE 1 THROUGH 8:<1>" "a function key ends the pause as one key"
tm send-keys -t keys "8" Enter
check keys "EXIT=0" "nothing of the function key was left for the menu answer"

start small 70 20 "$mtmanal"
check small "at least 80 columns and 25 rows" "a small terminal gets a message"
tm resize-window -t small -x 80 -y 25 2>/dev/null || tm resize-pane -t small -x 80 -y 25
check small "This TIRSO Software was designed to" "the program appears once the terminal is large enough"
title_screens small "ENTER PROJECT NAME (UP TO 6 CHAR.):" "after the resize"

# Help texts and tables come from the data directory beside the programs, whatever the
# current directory (this one is a fresh temporary directory).
start intro 80 25 "$statanal"
check intro "=---> Press any key when ready <---=" "statanal for the help texts: logo screen"
tm send-keys -t intro Space
check intro "KORVANE'S" "statanal for the help texts: welcome screen"
tm send-keys -t intro Space
check intro "Do you want the introduction ?" "statanal for the help texts"
tm send-keys -t intro Enter
check intro "A MESSAGE FROM TIRSO SOFTWARE" "the maker's message is shown from any directory"
tm send-keys -t intro x x x x
check intro "DO YOU WANT TO READ TIR_INTR.TXT? Y/N:" "four help files, each with a pause"
tm send-keys -t intro N Enter 7 Enter 2 Enter
check intro "-- More --" "the t table is shown page by page"
check intro "12.706" "the t table's first page"
tm send-keys -t intro x x x
check intro "5. RETURN TO CONFIDENCE LIMITS" "after the last page and the pause, the tables menu"
tm send-keys -t intro 4 Enter 8 Enter
check intro "EXIT=0" "statanal quits after the tables"

exit $((failures > 0))
