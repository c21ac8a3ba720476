#include "frontend/platform/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/console/console.h"
#include "frontend/console/cp437.h"
#include "frontend/console/errors.h"
#include "frontend/console/screen.h"

namespace frontend {

namespace {

volatile std::sig_atomic_t pending_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
struct termios saved_termios;
bool have_saved_termios = false;

// The first signal is taken at the next key wait, which unwinds and restores the terminal.
// A second one means the program is stuck: put the terminal back by hand and leave.
void on_signal(int signal) {
  if (pending_signal != 0) {
    if (have_saved_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    static const char reset[] = "\033[?1049l\033[0m\033[?25h\r\n";
    [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, reset, sizeof reset - 1);
    ::_exit(128 + signal);
  }
  pending_signal = signal;
}

// A stop request (SIGTSTP from outside; in raw mode no key sends it) is taken at the next
// key wait too. Having a handler of our own also keeps the curses library from swapping
// its SIGTSTP handler out and in around every screen update.
void on_stop(int) {
  stop_requested = 1;
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ::sigaction(s, &action, nullptr);
  action.sa_handler = on_stop;
  ::sigaction(SIGTSTP, &action, nullptr);
}

void check_signal() {
  if (pending_signal != 0) throw TerminationRequested(pending_signal);
}

// Reads from the terminal return at once, with nothing when no key has come: keys typed
// ahead are taken without a poll for each, and the waiting is done by wait_for_input.
void read_without_waiting() {
  struct termios t {};
  if (::tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
  def_prog_mode();
}

// PC colour number (0-7) to the curses colour of the same look.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

Key key_from_code(int code) {
  switch (code) {
    case KEY_BACKSPACE: return key::kBackspace;
    case KEY_LEFT: return key::kLeft;
    case KEY_RIGHT: return key::kRight;
    case KEY_UP: return key::kUp;
    case KEY_DOWN: return key::kDown;
    case KEY_HOME: return key::kHome;
    case KEY_END: return key::kEnd;
    case KEY_PPAGE: return key::kPageUp;
    case KEY_NPAGE: return key::kPageDown;
    case KEY_IC: return key::kInsert;
    case KEY_DC: return key::kDelete;
    case KEY_ENTER: return key::kEnter;
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(24)) return key::function_key(code - KEY_F(0));
  return key::kOther;
}

Key key_from_char(wint_t ch) {
  switch (ch) {
    case 10:
    case 13: return key::kEnter;
    case 8:
    case 127: return key::kBackspace;
    case 27: return key::kEsc;
    case 3: return key::kBreak;
    case 9: return key::kTab;
    default: break;
  }
  if (ch >= 32 && ch <= 126) return static_cast<Key>(ch);
  return key::kOther;
}

// The PC characters and the block elements need Unicode output. An environment with no
// locale at all (the C locale) gets UTF-8 for characters; a locale that was chosen stays.
void use_utf8_without_a_locale() {
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) return;
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype != nullptr && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

}  // namespace

CursesTerminal::CursesTerminal() {
  std::setlocale(LC_ALL, "");
  use_utf8_without_a_locale();
  if (::tcgetattr(STDIN_FILENO, &saved_termios) == 0) have_saved_termios = true;
  install_signal_handlers();
  set_escdelay(15);  // a lone Esc acts at once; escape sequences still arrive whole
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  curs_set(0);
  typeahead(-1);  // a screen update always goes out whole: it is made only when no key waits
  timeout(-1);
  read_without_waiting();
  if (has_colors()) {
    start_color();
    bright_colours_ = COLORS >= 16;
  }
  clearok(stdscr, TRUE);
}

CursesTerminal::~CursesTerminal() {
  curs_set(1);
  endwin();
}

bool CursesTerminal::too_small() const {
  return LINES < kRows || COLS < kColumns;
}

void CursesTerminal::show_size_message() {
  erase();
  attrset(A_NORMAL);
  const std::string text = "This program needs a terminal of at least 80 columns and 25 rows.";
  const std::string size = "Now it has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) +
                           " rows. Please make it larger.";
  mvaddnstr(0, 0, text.c_str(), COLS);
  mvaddnstr(1, 0, size.c_str(), COLS);
  refresh();
}

int CursesTerminal::colour_pair(int fg, int bg) {
  if (!has_colors()) return 0;
  short& pair = pairs_[fg][bg];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    const short cfg = static_cast<short>(kCursesColour[fg & 7] + (bright_colours_ && fg >= 8 ? 8 : 0));
    const short cbg = static_cast<short>(kCursesColour[bg & 7] + (bright_colours_ && bg >= 8 ? 8 : 0));
    pair = static_cast<short>(next_pair_++);
    init_pair(pair, cfg, cbg);
  }
  return pair;
}

namespace {

// Quadrant block elements by the quadrants they fill: bit 0 upper left, 1 upper right,
// 2 lower left, 3 lower right.
constexpr wchar_t kQuadrants[16] = {L' ',      L'\u2598', L'\u259D', L'\u2580', L'\u2596', L'\u258C',
                                    L'\u259E', L'\u259B', L'\u2597', L'\u259A', L'\u2590', L'\u259C',
                                    L'\u2584', L'\u2599', L'\u259F', L'\u2588'};

struct DrawnLook {
  wchar_t ch;
  int fg;
  int bg;
};

// A cell whose pixels were drawn: its most frequent colour is the background, its second
// the foreground, and every quadrant that holds any pixel not in the background colour is
// filled, so that thin lines stay visible. A character the drawing hardly touched still
// shows.
DrawnLook drawn_look(const Screen& screen, const Cell& cell, int row, int column) {
  const int h = screen.cell_height();
  const int top = (row - 1) * h;
  const int left = (column - 1) * 8;
  int counts[16] = {};
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + 8; ++x) ++counts[screen.shown_colour(screen.pixel(x, y))];
  }
  const int cell_bg = screen.shown_colour(cell.bg);
  if (cell.covered != ' ' && cell.covered != 0 && counts[cell_bg] * 8 >= h * 8 * 7) {
    return {static_cast<wchar_t>(cp437_to_unicode(cell.covered)), screen.shown_colour(cell.fg), cell_bg};
  }
  int first = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[c] > counts[first]) first = c;
  }
  int second = first == 0 ? 1 : 0;
  for (int c = 0; c < 16; ++c) {
    if (c != first && counts[c] > counts[second]) second = c;
  }
  int filled = 0;
  for (int q = 0; q < 4; ++q) {
    const int x0 = left + (q % 2) * 4;
    const int y0 = top + (q / 2) * (h / 2);
    bool other = false;
    for (int y = y0; y < y0 + h / 2 && !other; ++y) {
      for (int x = x0; x < x0 + 4 && !other; ++x) other = screen.shown_colour(screen.pixel(x, y)) != first;
    }
    if (other) filled |= 1 << q;
  }
  return {kQuadrants[filled], second, first};
}

}  // namespace

void CursesTerminal::draw_row(const Screen& screen, int row) {
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = screen.cell(row, column);
    int fg = screen.shown_colour(cell.fg);
    int bg = screen.shown_colour(cell.bg);
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
    if (cell.drawn) {
      const DrawnLook look = drawn_look(screen, cell, row, column);
      text[0] = look.ch;
      fg = look.fg;
      bg = look.bg;
    }
    attr_t attrs = A_NORMAL;
    if (!bright_colours_ && fg >= 8) attrs |= A_BOLD;
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(colour_pair(fg, bg)), nullptr);
    mvadd_wch(row - 1, column - 1, &cc);
  }
}

void CursesTerminal::present(Screen& screen) {
  last_screen_ = &screen;
  if (too_small()) {
    show_size_message();
    return;
  }
  for (int row = 1; row <= kRows; ++row) {
    if (screen.row_changed(row)) draw_row(screen, row);
  }
  screen.clear_changes();
  move(screen.row() - 1, screen.column() - 1);
  curs_set(cursor_visible_ ? 1 : 0);
  refresh();
}

void CursesTerminal::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;  // shown with the next present
}

CursesTerminal::Input CursesTerminal::take_input(Key& out) {
  wint_t ch = 0;
  errno = 0;
  const int kind = get_wch(&ch);
  if (kind == ERR) {
    if (errno == EIO) hung_up_ = true;
    return Input::kNone;
  }
  if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
    if (last_screen_ != nullptr) {
      clearok(stdscr, TRUE);
      last_screen_->mark_all_changed();
      present(*last_screen_);
    }
    return Input::kResize;
  }
  out = kind == KEY_CODE_YES ? key_from_code(static_cast<int>(ch)) : key_from_char(ch);
  return Input::kKey;
}

// Reads everything that has arrived; keys typed at the size message are not the program's.
// Returns whether anything (a key or a resize) was read.
bool CursesTerminal::take_arrived_input() {
  bool any = false;
  for (;;) {
    Key k;
    const Input in = take_input(k);
    if (in == Input::kNone) return any;
    any = true;
    if (in == Input::kKey && !too_small()) pending_.push_back(k);
  }
}

void CursesTerminal::wait_for_input(int timeout_ms) {
  struct pollfd p {
    STDIN_FILENO, POLLIN, 0
  };
  const int rc = ::poll(&p, 1, timeout_ms);
  if (rc > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hung_up_ = true;
  // Input that is there but gives no key, time after time, is the end of the terminal.
  readable_without_key_ = rc > 0 && (p.revents & POLLIN) != 0 ? readable_without_key_ + 1 : 0;
}

void CursesTerminal::stop_for_job_control() {
  stop_requested = 0;
  release();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  ::raise(SIGTSTP);  // stopped here until continued
  action.sa_handler = on_stop;
  ::sigaction(SIGTSTP, &action, nullptr);
  if (last_screen_ != nullptr) {
    take_back(*last_screen_);
  } else {
    reset_prog_mode();
  }
}

Key CursesTerminal::read_key() {
  for (;;) {
    check_signal();
    if (stop_requested != 0) stop_for_job_control();
    if (!pending_.empty() && !too_small()) {
      const Key k = pending_.front();
      pending_.pop_front();
      return k;
    }
    if (take_arrived_input()) {
      readable_without_key_ = 0;
      continue;
    }
    if (hung_up_ || readable_without_key_ >= 3) throw TerminationRequested(SIGHUP);
    // The wait ends early on a key, a signal or a resize; the timeout only bounds how long
    // a signal that came just before the wait goes unnoticed.
    wait_for_input(100);
  }
}

bool CursesTerminal::key_waiting() {
  if (pending_.empty()) take_arrived_input();
  return !pending_.empty() && !too_small();
}

void CursesTerminal::release() {
  def_prog_mode();
  endwin();
}

void CursesTerminal::take_back(Screen& screen) {
  reset_prog_mode();
  clearok(stdscr, TRUE);
  screen.mark_all_changed();
  present(screen);
}

}  // namespace frontend
