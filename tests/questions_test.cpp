// Yes/no questions: which answers count against the default, and forms asked again until
// they are confirmed.

#include "frontend/dialogues/questions.h"

#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using frontend::DefaultAnswer;

struct ConfirmCase {
  const char* typed;
  DefaultAnswer default_answer;
  bool yes;
};

// Only the exact other letter turns the default; a word, a blank line or the default's own
// letter keep it.
constexpr ConfirmCase kConfirmCases[] = {
    {"N", DefaultAnswer::kYes, false}, {"n", DefaultAnswer::kYes, false},   {"NO", DefaultAnswer::kYes, true},
    {"", DefaultAnswer::kYes, true},   {"Y", DefaultAnswer::kYes, true},    {"Y", DefaultAnswer::kNo, true},
    {"y", DefaultAnswer::kNo, true},   {"YES", DefaultAnswer::kNo, false},  {"", DefaultAnswer::kNo, false},
    {"N", DefaultAnswer::kNo, false},  {"  n", DefaultAnswer::kYes, false},
};

TEST(Confirm, OnlyTheOtherLetterTurnsTheDefault) {
  for (const ConfirmCase& c : kConfirmCases) {
    testing_support::Harness h;
    h.answer({c.typed});
    bool yes = !c.yes;
    ASSERT_TRUE(
        h.run([&](frontend::Runtime& rt) { yes = frontend::confirm(rt.console, "OK? ", c.default_answer); }));
    EXPECT_EQ(yes, c.yes) << "typed \"" << c.typed << "\"";
  }
}

TEST(AskUntilConfirmed, AsksAgainUntilNotRejectedAndReturnsTheLastRound) {
  testing_support::Harness h;
  h.answer({"first", "n", "second", "N", "third", "no"});
  std::vector<std::string> rounds;
  std::string confirmed;
  ASSERT_TRUE(h.run([&](frontend::Runtime& rt) {
    confirmed = frontend::ask_until_confirmed(rt.console, "RIGHT? ", [&] {
      rounds.push_back(rt.console.prompt_text("NAME: "));
      return rounds.back();
    });
  }));
  EXPECT_EQ(rounds, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(confirmed, "third");
}

}  // namespace
