#pragma once
// The console of both programs: the screen model plus the keyboard, with the operations
// every dialogue uses (show, end the line, pictures, prompts with the line editor, key
// waits). Output goes to the model only; the terminal is brought up to date whenever the
// program waits for the operator: at a key wait with no key typed ahead, and before a
// timed wait. A key already typed is taken without drawing the screen first.

#include <functional>
#include <string>
#include <string_view>

#include "frontend/console/arith.h"
#include "frontend/console/keys.h"
#include "frontend/console/screen.h"
#include "frontend/console/terminal.h"

namespace frontend {

inline constexpr size_t kMaxAnswerLength = 255;

enum class QuestionMark { kNo, kYes };

/// Thrown when the break key (Ctrl+C) is pressed: the program ends.
class BreakPressed : public std::exception {
 public:
  const char* what() const noexcept override { return "break"; }
};

class Console {
 public:
  Console(Terminal& terminal, Clock& clock);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }
  Clock& clock() { return clock_; }

  void clear() { screen_.clear(); }
  void locate(int row, int column) { screen_.locate(row, column); }
  /// Shows one item (text) with the wrap rule.
  void show(std::string_view text) { screen_.show(text); }
  /// Shows a number in the plain number form, with the wrap rule.
  void show_number(Extended value);
  /// Shows a number through a picture, with the wrap rule.
  void show_picture(std::string_view picture, Extended value);
  void end_line() { screen_.end_line(); }
  /// Shows an item and ends the line.
  void show_line(std::string_view text) {
    show(text);
    end_line();
  }
  void show_at(int row, int column, std::string_view text) {
    locate(row, column);
    show(text);
  }

  /// Shows the prompt (no wrap rule; "? " after it when asked for) and reads one line.
  std::string prompt_line(std::string_view prompt, QuestionMark mark = QuestionMark::kNo);
  std::string prompt_text(std::string_view prompt, QuestionMark mark = QuestionMark::kNo);
  float prompt_number(std::string_view prompt, QuestionMark mark = QuestionMark::kNo);
  /// The line editor: printable keys echo, Backspace/Left remove one, Esc all, Enter ends.
  std::string read_line();

  /// Takes the next key; when none is waiting, shows the screen, runs the before-wait hook
  /// and waits for one. Ctrl+C throws BreakPressed.
  Key wait_key();
  /// Waits `count` timer ticks, showing the screen first.
  void wait_ticks(int count);
  void present() { terminal_.present(screen_); }

  /// `hook` runs whenever the program is about to wait for the operator: at a key wait
  /// with no key queued, and before a timed wait. What was written is made durable there.
  void set_before_wait(std::function<void()> hook) { before_wait_ = std::move(hook); }

 private:
  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  std::function<void()> before_wait_;
};

}  // namespace frontend
