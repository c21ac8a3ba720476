#pragma once
// The real terminal: shows the screen model with ncurses (wide characters, code page 437
// mapped to Unicode, the 16 PC colours) and reads keys, each acting at once.

#include <deque>
#include <exception>
#include <memory>

#include "frontend/command_line/pixel_modes.h"
#include "frontend/console/terminal.h"

namespace frontend {

class PixelOutput;

/// Thrown from a key wait when SIGTERM, SIGHUP or SIGINT has arrived, or when the terminal
/// has gone (hung up, closed, at the end of its input) even though no SIGHUP came: then as
/// SIGHUP.
class TerminationRequested : public std::exception {
 public:
  explicit TerminationRequested(int signal) : signal_(signal) {}
  int signal() const { return signal_; }
  const char* what() const noexcept override { return "terminated by a signal"; }

 private:
  int signal_;
};

/// Whether the terminal type `term` (nullptr: none set) is one the program can run on: known
/// to the terminal database and able to place the cursor anywhere on the screen.
bool terminal_type_usable(const char* term);

class CursesTerminal : public Terminal {
 public:
  /// Takes the terminal; drawn cells go out in the pixel mode asked for (auto: the
  /// environment variable's, else the best the terminal shows).
  explicit CursesTerminal(PixelMode pixel_mode = PixelMode::kAuto);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(Screen& screen) override;
  Key read_key() override;
  bool key_waiting() override;
  void set_cursor_visible(bool visible) override;

  /// Gives the terminal back to the shell's settings, for a program started meanwhile.
  void release();
  /// Takes the terminal again after `release` and draws the whole screen anew.
  void take_back(Screen& screen);

 private:
  bool too_small() const;
  void show_size_message();
  enum class Input { kNone, kKey, kResize };
  /// Takes one key or resize that has arrived, without waiting.
  Input take_input(Key& out);
  bool take_arrived_input();
  /// Waits up to `timeout_ms` for input; notes a terminal that has gone.
  void wait_for_input(int timeout_ms);
  void stop_for_job_control();
  int colour_pair(int fg, int bg);
  void draw_row(const Screen& screen, int row);

  void write_images(const Screen& screen);

  /// Asks the terminal how to show drawings, over a blank screen in `screen`'s background.
  void set_up_pixels(Screen& screen);
  /// Refreshes the terminal, every cell blank first when `blank`; a clear of the whole
  /// terminal is in the screen's background colour.
  void refresh_in_background(const Screen& screen, bool blank);

  PixelMode pixel_mode_;
  bool pixels_ready_ = false;  ///< the terminal was asked how to show drawings
  std::unique_ptr<PixelOutput> pixels_;
  std::deque<Key> pending_;
  bool hung_up_ = false;
  int readable_without_key_ = 0;
  Screen* last_screen_ = nullptr;
  bool cursor_visible_ = false;
  bool bright_colours_ = false;
  short pairs_[16][16] = {};
  int next_pair_ = 1;
};

}  // namespace frontend
