// The chi-square test: the worked samples to the printed character, the way back into the
// development sub-menu, and the division by zero of a zero deviation.
#include "stats/chi_square.h"

#include <gtest/gtest.h>

#include "stat_dialogue.h"

using frontend::Next;
using testing_support::StatHarness;

namespace {

TEST(ChiSquare, WorkedSamplesToTheCharacter) {
  const struct {
    std::vector<std::string> samples;
    const char* row_3;
    float chi_square;
  } cases[] = {
      {{"10", "20", "30"}, " 36.846", 36.845821f},
      {{"50"}, "  4.667", 4.6666665f},
      {{"12", "15", "11", "14", "13"}, " 35.568", 35.567593f},
  };
  for (const auto& c : cases) {
    StatHarness h;
    h.develop(c.samples);
    h.answer({"3"});
    h.confirm_developed();
    ASSERT_FALSE(h.run_module(stats::run_normal_distribution));  // at the closing pause
    EXPECT_ROW(h, 1, "");
    EXPECT_ROW(h, 2, "CHI-SQUARE TEST FOR BOLT");
    EXPECT_EQ(h.row(3).substr(0, 8), std::string(c.row_3) + " ");
    EXPECT_ROW(h, 4, "");
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
    EXPECT_FLOAT_EQ(h.session.stats.chi_square, c.chi_square);
  }
}

TEST(ChiSquare, EndsInTheSubMenuOverItsScreen) {
  StatHarness h;
  h.develop({"10", "20", "30"});
  h.answer({"3"});
  h.confirm_developed();
  h.type("k");
  h.answer({"4"});
  ASSERT_EQ(h.run_module(stats::run_normal_distribution), Next::kMainMenu);
  EXPECT_ROW(h, 2, "CHI-SQUARE TEST FOR BOLT");
  EXPECT_ROW(h, 11, "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU");
  EXPECT_ROW(h, 12, "ENTER CHOICE: 4");
}

TEST(ChiSquare, ZeroDeviationDividesByZero) {
  // A sample 0 gives U = 0; so does an entry abandoned above 99, which still counts as
  // developed.
  const struct {
    std::vector<std::string> samples;
    std::string count;
  } cases[] = {{{"0"}, ""}, {{"100"}, "1"}};
  for (const auto& c : cases) {
    StatHarness h;
    h.start_program();
    h.answer({"2"});
    h.enter_samples(c.samples, c.count);
    if (c.count.empty()) {
      h.type("k");
      h.answer({"N"});
    } else {
      h.type("k");  // the restart's introduction
      h.answer({"X", "0"});
    }
    h.answer({"5", "Y"});
    h.type("k");
    EXPECT_FALSE(h.run(stats::run_statanal));
    EXPECT_TRAPPED(h, frontend::err::kDivisionByZero, 15004);
    EXPECT_ROW(h, 2, "CHI-SQUARE TEST FOR " + std::string(c.count.empty() ? "BOLT" : "X"));
  }
}

}  // namespace
