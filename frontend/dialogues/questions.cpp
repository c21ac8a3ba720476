#include "frontend/dialogues/questions.h"

#include "frontend/console/answers.h"

namespace frontend {

bool confirm(Console& console, std::string_view prompt, DefaultAnswer default_answer, QuestionMark mark) {
  const std::string answer = console.prompt_text(prompt, mark);
  if (default_answer == DefaultAnswer::kYes) return !answer_is(answer, 'N');
  return answer_is(answer, 'Y');
}

}  // namespace frontend
