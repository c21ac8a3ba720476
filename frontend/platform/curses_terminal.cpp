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
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frontend/console/console.h"
#include "frontend/console/cp437.h"
#include "frontend/console/errors.h"
#include "frontend/console/screen.h"
#include "frontend/platform/pixels/pixel_detection.h"
#include "frontend/platform/pixels/pixel_output.h"

// Last: the terminal database's header defines its capability names as macros.
#include <term.h>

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

// Writes bytes straight to the terminal, past curses (images, after curses has flushed).
void write_through(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The keys in bytes typed while the terminal was asked, in order: the escape sequences of
// the terminal's keys (as curses knows them once keypad() is on) become their keys, the
// longest match first; a UTF-8 character is one key; other bytes are keys of their own.
// They go straight into the program's queue: curses' push-back holds only a few keys.
std::vector<Key> keys_typed_ahead(const std::string& bytes) {
  std::vector<Key> keys;
  if (bytes.empty()) return keys;
  std::vector<std::pair<std::string, int>> sequences;
  for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
    for (int n = 0;; ++n) {
      char* sequence = keybound(code, n);
      if (sequence == nullptr) break;
      sequences.emplace_back(sequence, code);
      std::free(sequence);
    }
  }
  for (size_t i = 0; i < bytes.size();) {
    size_t longest = 0;
    int code = 0;
    for (const auto& [sequence, key] : sequences) {
      if (sequence.size() > longest && bytes.compare(i, sequence.size(), sequence) == 0) {
        longest = sequence.size();
        code = key;
      }
    }
    if (longest > 0) {
      keys.push_back(key_from_code(code));
      i += longest;
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    keys.push_back(length == 1 ? key_from_char(lead) : key::kOther);
    i += length;
  }
  return keys;
}

// A cell of text, as it is shown while no screen has held a drawing.
CellGlyph text_glyph(const Screen& screen, int row, int column) {
  const CellLook look = cell_look(screen, row, column);
  return {look.text, look.fg, look.bg, false};
}

// Whether any cell of the screen holds drawn pixels.
bool holds_drawing(const Screen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (screen.cell(row, column).drawn) return true;
    }
  }
  return false;
}

}  // namespace

bool terminal_type_usable(const char* term) {
  if (term == nullptr || *term == '\0') return false;
  TERMINAL* const before = cur_term;
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    if (before != nullptr) set_curterm(before);
    return false;
  }
  const char* const addressing = tigetstr("cup");
  const bool usable = addressing != nullptr && addressing != reinterpret_cast<char*>(-1) &&
                      *addressing != '\0' && tigetflag("hc") <= 0;
  TERMINAL* const probed = set_curterm(before);
  del_curterm(probed);
  return usable;
}

CursesTerminal::CursesTerminal(PixelMode pixel_mode) : pixel_mode_(pixel_mode) {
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
  // Until a screen holds drawn pixels, cells are text alone and there is no pixel output;
  // only then is the terminal asked how to show drawings (set_up_pixels), so a program
  // that never draws never asks.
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
  if (pixels_ && pixels_->images()) {  // text over the whole screen wipes sixel images
    erase();
    refresh();
  }
  if (pixels_) write_through(pixels_->leave());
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

void CursesTerminal::draw_row(const Screen& screen, int row) {
  if (pixels_) pixels_->row_drawn(screen, row);
  for (int column = 1; column <= kColumns; ++column) {
    const CellGlyph glyph = pixels_ ? pixels_->glyph(screen, row, column) : text_glyph(screen, row, column);
    const wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), 0};
    attr_t attrs = glyph.placeholder ? A_INVIS : A_NORMAL;
    if (!bright_colours_ && glyph.fg >= 8) attrs |= A_BOLD;
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(colour_pair(glyph.fg, glyph.bg)), nullptr);
    mvadd_wch(row - 1, column - 1, &cc);
  }
}

void CursesTerminal::refresh_in_background(const Screen& screen, bool blank) {
  // A clear of the whole terminal (the first frame, after a resize or a handover) fills
  // it in the screen's background, not the terminal's own colours.
  bkgdset(static_cast<chtype>(COLOR_PAIR(colour_pair(screen.foreground(), screen.background()))));
  if (blank) erase();
  refresh();
  bkgdset(A_NORMAL);
}

void CursesTerminal::write_images(const Screen& screen) {
  if (pixels_) write_through(pixels_->take_images(screen.row(), screen.column()));
}

// Asks the terminal how to show drawings, with echo off so that a key typed meanwhile never
// shows; keys typed during the query are kept, after those read before it.
void CursesTerminal::set_up_pixels(Screen& screen) {
  pixels_ready_ = true;
  // The terminal takes some milliseconds to answer: meanwhile it shows a blank screen in
  // the drawing's background rather than an empty frame in its own colours.
  refresh_in_background(screen, true);
  screen.mark_all_changed();
  const PixelSetup setup = detect_pixel_setup(pixel_mode_);
  pixels_ = std::make_unique<PixelOutput>(setup);
  if (pixels_->images()) idcok(stdscr, FALSE);  // shifting characters would shift no image
  write_through(pixels_->start());
  for (Key k : keys_typed_ahead(setup.typed_ahead)) pending_.push_back(k);
}

void CursesTerminal::present(Screen& screen) {
  last_screen_ = &screen;
  if (!pixels_ready_ && holds_drawing(screen)) set_up_pixels(screen);
  if (too_small()) {
    show_size_message();
    if (pixels_) pixels_->forget();
    write_images(screen);
    return;
  }
  for (int row = 1; row <= kRows; ++row) {
    if (screen.row_changed(row)) draw_row(screen, row);
  }
  if (pixels_ && pixels_->needs_clear()) {
    pixels_->forget();
    clearok(stdscr, TRUE);
    for (int row = 1; row <= kRows; ++row) draw_row(screen, row);
  }
  screen.clear_changes();
  move(screen.row() - 1, screen.column() - 1);
  curs_set(cursor_visible_ ? 1 : 0);
  refresh_in_background(screen, false);
  write_images(screen);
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
      PixelSetup size;
      read_cell_size(size);
      if (pixels_) {
        pixels_->set_cell_size(size.cell_width, size.cell_height);
        pixels_->forget();
      }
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
  if (pixels_) write_through(pixels_->leave());
  def_prog_mode();
  endwin();
}

void CursesTerminal::take_back(Screen& screen) {
  reset_prog_mode();
  if (pixels_) write_through(pixels_->start());
  clearok(stdscr, TRUE);
  screen.mark_all_changed();
  present(screen);
}

}  // namespace frontend
