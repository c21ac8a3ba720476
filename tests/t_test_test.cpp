// The t test: the worked required means to the printed character, repeated tests in one
// visit, the developed check shared with the confidence limits and the chi-square test,
// and the arithmetic errors through the whole program's error trap.
#include "stats/t_test.h"

#include <gtest/gtest.h>

#include "stat_dialogue.h"
#include "stats/chi_square.h"
#include "stats/confidence_limits.h"

using frontend::Next;
using testing_support::StatHarness;

namespace {

TEST(TTest, WorkedRequiredMeansToTheCharacter) {
  const struct {
    const char* required;
    const char* row_6;
    float t_value;
    float required_mean;
  } cases[] = {
      {"18", "``t''=        2.369", 2.3687098f, 18},
      {"19", "``t''=        1.675", 1.6749308f, 19},
      {"20", "``t''=        0.000", 0, 20},
      {"21", "REQUIRED POPULATION IS EQUAL TO OR GREATER THAN NORMAL DISTRIBUTION", 0, 21},
      {".95*20", "``t''=        7.310", 7.3104539f, 0.95f},  // only the leading number counts
  };
  for (const auto& c : cases) {
    StatHarness h;
    h.session.stats.t_value = 9;  // set to 0 on entry
    h.develop({"10", "20", "30"});
    h.answer({"2"});
    h.confirm_developed();
    h.answer({c.required});
    ASSERT_FALSE(h.run_module(stats::run_normal_distribution));  // at the key after the figure
    EXPECT_ROW(h, 1, "");
    EXPECT_ROW(h, 2, "t TEST FOR: BOLT");
    EXPECT_EQ(h.row(3).substr(0, 31), "NORMAL DISTRIBUTION IS:  20.00 ");
    EXPECT_ROW(h, 4, "ENTER REQUIRED POPULATION MEAN");
    EXPECT_ROW(h, 5, std::string("(OR ACCEPTABLE % OF NORMAL DISTRIBUTION [.XXX*NORM]): ") + c.required);
    EXPECT_ROW(h, 6, c.row_6) << c.required;
    EXPECT_FLOAT_EQ(h.session.stats.t_value, c.t_value) << c.required;
    EXPECT_FLOAT_EQ(h.session.stats.required_mean, c.required_mean) << c.required;
  }
}

TEST(TTest, AnotherTestGoesOnBelowAndARefusalKeepsTheFigure) {
  StatHarness h;
  h.develop({"10", "20", "30"});
  h.answer({"2"});
  h.confirm_developed();
  h.answer({"18"});
  h.type("k");
  h.answer({"y", "21"});
  h.type("k");
  h.answer({"NO", "4"});
  ASSERT_EQ(h.run_module(stats::run_normal_distribution), Next::kMainMenu);
  EXPECT_ROW(h, 7, "DO YOU WANT ANOTHER t TEST? Y/N: y");
  EXPECT_ROW(h, 8, "ENTER REQUIRED POPULATION MEAN");
  EXPECT_ROW(h, 10, "REQUIRED POPULATION IS EQUAL TO OR GREATER THAN NORMAL DISTRIBUTION");
  EXPECT_EQ(h.row(11).substr(0, 63), "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU ");
  EXPECT_FLOAT_EQ(h.session.stats.t_value, 2.3687098f);
  EXPECT_EQ(h.session.stats.required_mean, 21);
}

// The opening question of the three tests: only a developed state and an answer other
// than N or n go on; everything else starts a new normal distribution.
TEST(DevelopedCheck, SendsToANewNormalDistributionUnlessDeveloped) {
  using Entry = Next (*)(stats::StatSession&);
  const struct {
    const char* name;
    Entry entry;
    bool keeps_question;  // the t test shows its notice under the question
  } entries[] = {{"confidence limits", stats::run_confidence_limits, false},
                 {"t test", stats::run_t_test, true},
                 {"chi-square", stats::run_chi_square, false}};
  const struct {
    float sample_counter;
    const char* answer;
    bool goes_on;
  } cases[] = {{0, "Y", false}, {4, "N", false}, {4, "n", false},
               {4, "Y", true},  {4, "", true},   {4, "NO", true}};
  for (const auto& e : entries) {
    for (const auto& c : cases) {
      StatHarness h;
      h.session.stats.sample_counter = c.sample_counter;
      h.answer({c.answer});
      EXPECT_FALSE(h.run_module(e.entry));
      const std::string label = std::string(e.name) + " '" + c.answer + "'";
      if (!c.goes_on) {
        EXPECT_ROW(h, 10, "         AN UNBIASED ESTIMATOR IS DEVELOPED THROUGH THE USE OF") << label;
        continue;
      }
      EXPECT_ROW(h, 12, "         FOR PRINTOUT PRESS SHIFT PRINT SCREEN.") << label;
      EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << label;
      EXPECT_EQ(h.trimmed_row(10).empty(), !e.keeps_question) << label;
    }
  }
}

TEST(TTest, ArithmeticErrorsReachTheTrapOverTheTest) {
  const struct {
    std::vector<std::string> samples;
    std::string count;
    const char* required;
    int code;
    int location;
  } cases[] = {
      // U = -0.6273141: W is negative.
      {{"0", "10"}, "", "4", frontend::err::kIllegalFunctionCall, 14002},
      // Nothing read: U = 0.
      {{}, "-3", "-1", frontend::err::kDivisionByZero, 14001},
  };
  for (const auto& c : cases) {
    StatHarness h;
    h.start_program();
    h.answer({"4"});
    h.answer({"Y"});  // developed check: the counter is still 0, so a new distribution starts
    h.enter_samples(c.samples, c.count);
    h.type("k");
    h.answer({"Y", "2"});
    h.confirm_developed();
    h.answer({c.required});
    EXPECT_FALSE(h.run(stats::run_statanal));
    EXPECT_TRAPPED(h, c.code, c.location);
    EXPECT_ROW(h, 2, "t TEST FOR: BOLT");
  }
}

}  // namespace
