#pragma once
// Yes/no questions and forms asked until the operator confirms them.

#include <string_view>

#include "frontend/console/console.h"

namespace frontend {

/// What a yes/no question takes when the operator types anything but the other letter.
enum class DefaultAnswer { kNo, kYes };

/// Asks `prompt` (a text answer) and tells whether the answer means yes. With a default of
/// yes, only exactly "N" or "n" means no; with a default of no, only exactly "Y" or "y"
/// means yes.
bool confirm(Console& console, std::string_view prompt, DefaultAnswer default_answer,
             QuestionMark mark = QuestionMark::kNo);

/// Fills a form again and again until it is confirmed: runs `ask_fields` (which clears,
/// shows and asks what the form needs) and then `question`, which only "N" or "n" rejects.
/// Returns what the confirmed round of `ask_fields` returned.
template <typename AskFields>
auto ask_until_confirmed(Console& console, std::string_view question, AskFields&& ask_fields) {
  for (;;) {
    auto answers = ask_fields();
    if (confirm(console, question, DefaultAnswer::kYes)) return answers;
  }
}

}  // namespace frontend
