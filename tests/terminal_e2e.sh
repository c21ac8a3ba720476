#!/usr/bin/env bash
# End-to-end checks of the real terminal backend inside tmux: start, type, quit, and the
# terminal restored after quit, Ctrl+C and SIGTERM; a lone Esc acts at once; a small
# terminal gets a message.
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
start() {  # session, width, height, program
  tm new-session -d -s "$1" -x "$2" -y "$3" \
    "sh -c '$4; echo EXIT=\$?; stty -a | grep -q \" icanon\" && stty -a | grep -q \" echo \" && echo TERMINAL-RESTORED; sleep 30'"
}

start quit 80 25 "$mtmanal"
check quit "Do you want the introduction ? Y Or N:<N>?" "mtmanal offers the introduction"
tm send-keys -t quit "N" Enter
check quit "ENTER PROJECT NAME (UP TO 6 CHAR.):" "N goes on to the project-name prompt"
tm send-keys -t quit "abc" Escape "PRESS1" Enter
check quit "PROJECT NAME: PRESS1" "Esc clears the typed answer at once" 2
check quit "8. QUIT" "main menu shown"
tm send-keys -t quit "8" Enter
check quit "EXIT=0" "choice 8 quits"
check quit "TERMINAL-RESTORED" "terminal restored after quit"

start brk 80 25 "$statanal"
check brk "Do you want the introduction ?" "statanal offers the introduction"
tm send-keys -t brk "n" Enter
check brk "2. NORMAL DISTRIBUTION & DEVIATION" "n goes on to the main menu"
tm send-keys -t brk C-c
check brk "EXIT=130" "Ctrl+C ends the program"
check brk "TERMINAL-RESTORED" "terminal restored after Ctrl+C"

start term 80 25 "$statanal"
check term "Do you want the introduction ?" "statanal started for SIGTERM"
tm send-keys -t term "N" Enter
check term "ENTER CHOICE 1 THROUGH 8" "statanal menu for SIGTERM"
pkill -TERM -P "$(tm display-message -p -t term '#{pane_pid}')"
check term "EXIT=143" "SIGTERM ends the program"
check term "TERMINAL-RESTORED" "terminal restored after SIGTERM"

start small 70 20 "$mtmanal"
check small "at least 80 columns and 25 rows" "a small terminal gets a message"
tm resize-window -t small -x 80 -y 25 2>/dev/null || tm resize-pane -t small -x 80 -y 25
check small "Do you want the introduction ?" "the program appears once the terminal is large enough"

# Help texts and tables come from the data directory beside the programs, whatever the
# current directory (this one is a fresh temporary directory).
start intro 80 25 "$statanal"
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
