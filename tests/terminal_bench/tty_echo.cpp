// The reference of the terminal benchmark: the least an ncurses program does with the same
// keys. Usage:
//   tty_echo KEYS      reads KEYS keys, echoing each printable one (Enter starts a new line)
//                      with a refresh after every key, then ends
//   tty_echo --screen  draws one full 80x25 screen, waits for one key, ends
#include <curses.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kReadyText = "=---> ONE SCREEN READY <---=";

void draw_one_screen() {
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 80; ++column) mvaddch(row, column, 'A' + (row + column) % 26);
  }
  mvaddstr(24, 26, kReadyText);
  refresh();
}

void echo_keys(long count) {
  for (long i = 0; i < count; ++i) {
    wint_t ch = 0;
    if (get_wch(&ch) == ERR) return;  // the terminal has gone
    if (ch == '\r' || ch == '\n') {
      addch('\n');
    } else if (ch >= 32 && ch < 127) {
      addch(static_cast<chtype>(ch));
    }
    refresh();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::setlocale(LC_ALL, "");
  set_escdelay(15);
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  scrollok(stdscr, TRUE);
  if (std::strcmp(argv[1], "--screen") == 0) {
    draw_one_screen();
    wint_t ch = 0;
    get_wch(&ch);
  } else {
    echo_keys(std::atol(argv[1]));
  }
  endwin();
  return 0;
}
