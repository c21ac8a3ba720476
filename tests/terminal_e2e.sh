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
check quit "ENTER PROJECT NAME (UP TO 6 CHAR.):" "mtmanal starts at the project-name prompt"
tm send-keys -t quit "abc" Escape "PRESS1" Enter
check quit "PROJECT NAME: PRESS1" "Esc clears the typed answer at once" 2
check quit "8. QUIT" "main menu shown"
tm send-keys -t quit "8" Enter
check quit "EXIT=0" "choice 8 quits"
check quit "TERMINAL-RESTORED" "terminal restored after quit"

start brk 80 25 "$statanal"
check brk "2. NORMAL DISTRIBUTION & DEVIATION" "statanal starts at its main menu"
tm send-keys -t brk C-c
check brk "EXIT=130" "Ctrl+C ends the program"
check brk "TERMINAL-RESTORED" "terminal restored after Ctrl+C"

start term 80 25 "$statanal"
check term "ENTER CHOICE 1 THROUGH 8" "statanal menu for SIGTERM"
pkill -TERM -P "$(tm display-message -p -t term '#{pane_pid}')"
check term "EXIT=143" "SIGTERM ends the program"
check term "TERMINAL-RESTORED" "terminal restored after SIGTERM"

start small 70 20 "$mtmanal"
check small "at least 80 columns and 25 rows" "a small terminal gets a message"
tm resize-window -t small -x 80 -y 25 2>/dev/null || tm resize-pane -t small -x 80 -y 25
check small "ENTER PROJECT NAME (UP TO 6 CHAR.):" "the program appears once the terminal is large enough"

exit $((failures > 0))
