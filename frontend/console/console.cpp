#include "frontend/console/console.h"

#include <vector>

#include "frontend/console/answers.h"
#include "frontend/console/number_format.h"

namespace frontend {

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

void Console::show_number(Extended value) {
  show(plain_number(value));
}

void Console::show_picture(std::string_view picture, Extended value) {
  show(format_picture(picture, value));
}

std::string Console::prompt_line(std::string_view prompt, QuestionMark mark) {
  screen_.put_text(prompt);
  if (mark == QuestionMark::kYes) screen_.put_text("? ");
  return read_line();
}

std::string Console::prompt_text(std::string_view prompt, QuestionMark mark) {
  return text_answer(prompt_line(prompt, mark));
}

float Console::prompt_number(std::string_view prompt, QuestionMark mark) {
  return numeric_answer(prompt_line(prompt, mark));
}

std::string Console::read_line() {
  struct Echo {
    int row;
    int column;
    long scrolls;
  };
  std::string line;
  std::vector<Echo> echoes;
  terminal_.set_cursor_visible(true);
  for (;;) {
    const Key k = wait_key();
    if (k == key::kEnter) break;
    if (is_printable(k)) {
      if (line.size() >= kMaxAnswerLength) continue;
      echoes.push_back({screen_.row(), screen_.column(), screen_.scroll_count()});
      line.push_back(static_cast<char>(k));
      screen_.put_char(static_cast<uint8_t>(k));
      continue;
    }
    const bool remove_one = k == key::kBackspace || k == key::kLeft;
    const size_t keep = k == key::kEsc ? 0 : line.size() - (remove_one && !line.empty() ? 1 : 0);
    if (!remove_one && k != key::kEsc) continue;
    while (line.size() > keep) {
      const Echo e = echoes.back();
      echoes.pop_back();
      line.pop_back();
      // The echoed character may have moved up with a scroll since it was typed; under
      // code 0 row 25 does not take part in scrolling.
      const bool row_stays = e.row == kRows && !screen_.has_pixels();
      const int row = row_stays ? e.row : e.row - static_cast<int>(screen_.scroll_count() - e.scrolls);
      if (row >= 1) {
        screen_.blank_cell(row, e.column);
        screen_.locate(row, e.column);
      }
    }
  }
  terminal_.set_cursor_visible(false);
  screen_.end_line();
  return line;
}

Key Console::wait_key() {
  // Keys typed ahead are taken without drawing the screens in between: the terminal is
  // brought up to date only when the program would otherwise wait.
  if (!terminal_.key_waiting()) {
    present();
    if (before_wait_) before_wait_();
  }
  const Key k = terminal_.read_key();
  if (k == key::kBreak) throw BreakPressed();
  return k;
}

void Console::wait_ticks(int count) {
  present();
  if (before_wait_) before_wait_();
  clock_.wait_ticks(count);
}

}  // namespace frontend
