// Normal distribution and deviation: the worked samples to the printed character, the
// statistics state they leave, the refusal above 99, the development sub-menu and the
// arithmetic errors through the whole program's error trap.
#include "stats/normal_distribution.h"

#include <gtest/gtest.h>

#include "stat_dialogue.h"

using frontend::Next;
using testing_support::StatHarness;

namespace {

// One run of the module: what is entered, the figures it must leave in the session, and the result
// rows to compare. An empty count means the number of samples is entered as the count.
// sample_counter ends one above the number of values read, so three samples give 4.
struct DistributionCase {
  std::vector<std::string> samples;
  std::string count;
  float mean, variance, universe_deviation, sample_counter;
  std::vector<std::string> rows;  // from the empty line after the entries on
};

TEST(NormalDistribution, WorkedSamplesToTheCharacter) {
  // The expected figures fit variance = (sum of squares - mean) / sample_counter and universe
  // deviation = mean - square root of variance. For 10, 20, 30 that is (1400 - 20) / 4 = 345 and
  // 20 - 18.574 = 1.426. The deviation rows are the mean minus and plus 1 to 4 times that figure,
  // so the first shows 18.574 and 21.426. A negative deviation is kept with its sign, as the 2.5
  // case shows.
  const DistributionCase cases[] = {
      {{"10", "20", "30"},
       "",
       20,
       345,
       1.4258251f,
       4,
       {"", "NORMAL DISTRIBUTION IS:        20.00", "UNIVERSE STANDARD DEVIATION IS   1.426",
        "1 DEVIATION        18.574      21.426", "2 DEVIATIONS       17.148      22.852",
        "3 DEVIATIONS       15.723      24.277", "4 DEVIATIONS       14.297      25.703", "",
        "UNIVERSE STANDARD DEVIATION IS USED TO PROVIDE AN UNBIASED ESTIMATOR."}},
      {{"50"},
       "",
       50,
       1225,
       15,
       2,
       {"", "NORMAL DISTRIBUTION IS:        50.00", "UNIVERSE STANDARD DEVIATION IS  15.000",
        "1 DEVIATION        35.000      65.000", "2 DEVIATIONS       20.000      80.000",
        "3 DEVIATIONS        5.000      95.000", "4 DEVIATIONS      -10.000     110.000"}},
      {{"12", "15", "11", "14", "13"},
       "",
       13,
       140.33333f,
       1.1537628f,
       6,
       {"", "NORMAL DISTRIBUTION IS:        13.00", "UNIVERSE STANDARD DEVIATION IS   1.154",
        "1 DEVIATION        11.846      14.154", "2 DEVIATIONS       10.692      15.308",
        "3 DEVIATIONS        9.539      16.461", "4 DEVIATIONS        8.385      17.615"}},
      // A fractional count reads two values and divides by 2.5.
      {{"10", "20"},
       "2.5",
       12,
       162.66667f,
       -0.7540846f,
       3,
       {"", "NORMAL DISTRIBUTION IS:        12.00", "UNIVERSE STANDARD DEVIATION IS  -0.754"}},
      // A negative count reads nothing; the zero results show without a sign.
      {{},
       "-3",
       0,
       0,
       0,
       1,
       {"", "NORMAL DISTRIBUTION IS:         0.00", "UNIVERSE STANDARD DEVIATION IS   0.000",
        "1 DEVIATION         0.000       0.000", "2 DEVIATIONS        0.000       0.000"}},
      {{"99", "-5.5"}, "", 46.75f, 3261.5f, -10.359543f, 3, {"", "NORMAL DISTRIBUTION IS:        46.75"}},
  };
  for (const DistributionCase& c : cases) {
    // A new harness for each case keeps the statistics state and the screen of one case out of the
    // next.
    StatHarness h;
    h.enter_samples(c.samples, c.count);
    ASSERT_FALSE(h.run_module(stats::run_normal_distribution));  // at the key after the results
    const std::string label = c.count.empty() ? std::to_string(c.samples.size()) + " samples" : c.count;
    EXPECT_ROW(h, 2, "    ENTER NAME OF ITEM SAMPLED: BOLT");
    EXPECT_ROW(
        h, 3,
        "    HOW MANY SAMPLES DO HAVE? " + (c.count.empty() ? std::to_string(c.samples.size()) : c.count));
    for (size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_ROW(h, 5 + static_cast<int>(i),
                 " " + std::to_string(i + 1) + " ENTER SAMPLE VALUE: " + c.samples[i]);
    }
    // Entries start at row 5 and take one row each, so the results begin at 5 plus the number of
    // values read: row 8 for three samples, row 5 when none are read.
    const int first = 5 + static_cast<int>(c.samples.size());
    // Cases may list just the top of the result screen; rows beyond the list are not compared.
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_ROW(h, first + static_cast<int>(i), c.rows[i]) << label;
    }
    const stats::StatState& s = h.session.stats;
    EXPECT_FLOAT_EQ(s.mean, c.mean) << label;
    EXPECT_FLOAT_EQ(s.variance, c.variance) << label;
    EXPECT_FLOAT_EQ(s.universe_deviation, c.universe_deviation) << label;
    // The counter is a small whole number that a float holds exactly, so it is compared exactly,
    // while the computed figures get the few units of rounding that EXPECT_FLOAT_EQ allows.
    EXPECT_EQ(s.sample_counter, c.sample_counter) << label;
    EXPECT_EQ(s.item_name, "BOLT");
  }
}

TEST(NormalDistribution, IntroductionScreenInItsOrder) {
  StatHarness h;
  // With no keys queued the module stops at its first pause, which leaves the introduction on the
  // screen.
  ASSERT_FALSE(h.run_module(stats::run_normal_distribution));
  EXPECT_ROW(h, 10, "         AN UNBIASED ESTIMATOR IS DEVELOPED THROUGH THE USE OF");
  EXPECT_ROW(h, 11, "         UNIVERSE STANDARD DEVIATION.");
  EXPECT_ROW(h, 12, "         ADJUST YOUR DATA SO THAT INPUT RANGES FROM 0 TO 99");
  EXPECT_ROW(h, 13, "         FOR PRINTOUT PRESS SHIFT PRINT SCREEN.");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
}

TEST(NormalDistribution, ValueAbove99StartsAgainWithEverythingDiscarded) {
  StatHarness h;
  // These values are set beforehand so that the checks below can tell what a restart resets
  // (t_value) from what it leaves alone (chi_square and required_mean).
  h.session.stats.chi_square = 7;
  h.session.stats.required_mean = 19;
  h.session.stats.t_value = 2;
  // The count promises three values, but 99.01 is refused as soon as it is entered and the third
  // is never asked for. The limit itself is allowed: 99 is an ordinary sample in the table of
  // worked samples.
  h.enter_samples({"10", "99.01"}, "3");
  ASSERT_FALSE(h.run_module(stats::run_normal_distribution));
  // The restart clears at once: the introduction stands again.
  EXPECT_ROW(h, 10, "         AN UNBIASED ESTIMATOR IS DEVELOPED THROUGH THE USE OF");
  const stats::StatState& s = h.session.stats;
  EXPECT_EQ(s.sum, 0);
  EXPECT_EQ(s.sum_of_squares, 0);
  EXPECT_EQ(s.t_value, 0);
  EXPECT_EQ(s.chi_square, 7);  // kept across a new distribution
  EXPECT_EQ(s.required_mean, 19);
  // The counter still stands at the refused second entry; the restart clears the sums but not
  // this.
  EXPECT_EQ(s.sample_counter, 2);

  // Abandoned with a count of 0: back to the main menu, yet the counter marks it developed.
  StatHarness abandoned;
  abandoned.enter_samples({"120"}, "1");
  // The refused 120 restarts the module, so this key passes the introduction's pause. The answers
  // that follow are a new item name and a count of 0.
  abandoned.type("k");
  abandoned.answer({"X", "0"});
  ASSERT_EQ(abandoned.run_module(stats::run_normal_distribution), Next::kMainMenu);
  EXPECT_EQ(abandoned.session.stats.sample_counter, 1);
  EXPECT_EQ(abandoned.session.stats.mean, 0);
}

TEST(NormalDistribution, OnlyNOrNLeavesAfterTheResults) {
  const struct {
    const char* answer;
    // The answer has to be exactly N or n to leave. "no" and an empty answer go on to the sub-menu
    // just as "Y" does.
    bool leaves;
  } cases[] = {{"N", true}, {"n", true}, {"YES", false}, {"", false}, {"no", false}, {"Y", false}};
  for (const auto& c : cases) {
    StatHarness h;
    h.enter_samples({"10", "20", "30"});
    // The key passes the pause after the results; the question about further development comes
    // after it.
    h.type("k");
    h.answer({c.answer});
    const auto next = h.run_module(stats::run_normal_distribution);
    // The prompt with its indent and the blank behind it is 55 cells long. Cutting the row after
    // the answer leaves anything further right out of the comparison and keeps that blank in it
    // when the answer is empty.
    EXPECT_EQ(h.row(10).substr(0, 55 + std::string(c.answer).size()),
              std::string("         DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: ") + c.answer);
    if (c.leaves) {
      EXPECT_EQ(next, Next::kMainMenu) << c.answer;
    } else {
      EXPECT_FALSE(next) << c.answer;
      EXPECT_ROW(h, 11, "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU");
      EXPECT_ROW(h, 12, "ENTER CHOICE:");
    }
  }
}

TEST(DevelopmentSubMenu, ChoicesAndAnswersThatAskAgain) {
  const struct {
    const char* choice;
    // Choices 1 to 3 put another module's opening question on row 10. A refused choice is asked
    // again lower down, so row 10 still shows the earlier question with its "Y". A fraction is
    // refused here, unlike in menu_selection, where it selects 1.
    const char* row_10;  // what the choice leads to
  } cases[] = {
      {"1", "         HAVE YOU DEVELOPED NORMAL DISTRIBUTION YET? Y/N:"},
      {"2", "         HAVE YOU DEVELOPED NORMAL DISTRIBUTION YET? Y/N:"},
      {"3", "         HAVE YOU DEVELOPED NORMAL DISTRIBUTION YET? Y/N:"},
      {"0", "         DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: Y"},
      {"5", "         DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: Y"},
      {"1.5", "         DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: Y"},
      {"", "         DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: Y"},
  };
  for (const auto& c : cases) {
    StatHarness h;
    h.develop({"10", "20", "30"});
    h.answer({c.choice});
    EXPECT_FALSE(h.run_module(stats::run_normal_distribution)) << c.choice;
    EXPECT_ROW(h, 10, c.row_10) << c.choice;
  }
  StatHarness h;
  h.develop({"10", "20", "30"});
  // The first answer is refused and its nine characters stay on row 12. The "4" then replaces just
  // the leading "1", which gives "4.5000000" on the screen although the value read is 4.
  h.answer({"1.5000000", "4"});
  EXPECT_EQ(h.run_module(stats::run_normal_distribution), Next::kMainMenu);
  // Rows 11 and 12 are written over, not cleared: the rest of the longer answer stays.
  EXPECT_ROW(h, 12, "ENTER CHOICE: 4.5000000");
}

TEST(NormalDistribution, EndsInTheMainMenuOfTheProgram) {
  StatHarness h;
  h.start_program();
  // Main-menu choice 2 starts the module, so this run also covers the way back: the module's
  // kMainMenu result must make the program draw its menu again and wait on row 15.
  h.answer({"2"});
  h.develop({"10", "20", "30"});
  h.answer({"4"});
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_EQ(h.text_at(6, 30, 34), "2. NORMAL DISTRIBUTION & DEVIATION");
  EXPECT_EQ(h.screen().row(), 15);
}

struct ErrorCase {
  std::vector<std::string> samples;
  int code;
  int location;
};

TEST(NormalDistribution, ArithmeticErrorsReachTheTrapOverTheEntries) {
  // For 0.5 the variance is (0.25 - 0.5) / 2 = -0.125, which has no square root. The square of
  // -1e20 would be 1e40, beyond the largest single of about 3.4e38. Negative samples get this far
  // because just values above 99 are refused on entry.
  const ErrorCase cases[] = {
      {{"0.5"}, frontend::err::kIllegalFunctionCall, 12022},  // variance figure below 0
      {{"-1e20"}, frontend::err::kOverflow, 12011},           // the square overflows
      {{"-1e50"}, frontend::err::kOverflow, 12011},           // read as the largest single
  };
  for (const ErrorCase& c : cases) {
    StatHarness h;
    h.start_program();
    h.answer({"2"});
    h.enter_samples(c.samples);
    EXPECT_FALSE(h.run(stats::run_statanal));
    EXPECT_TRAPPED(h, c.code, c.location);
    EXPECT_ROW(h, 5, " 1 ENTER SAMPLE VALUE: " + c.samples[0]);  // written over, not cleared
  }
  // M and V are stored before the square root fails; U is not.
  StatHarness h;
  h.enter_samples({"0.5"});
  // A value other than 0 is needed here, or the final check could not tell a reset from a field
  // that was never touched.
  h.session.stats.universe_deviation = 3;
  EXPECT_EQ(h.error_of(stats::run_normal_distribution)->code(), frontend::err::kIllegalFunctionCall);
  EXPECT_FLOAT_EQ(h.session.stats.mean, 0.5f);
  EXPECT_FLOAT_EQ(h.session.stats.variance, -0.125f);
  EXPECT_EQ(h.session.stats.universe_deviation, 0);  // reset at the start, not stored since

  // After the trap's pause the main menu follows.
  StatHarness after;
  after.start_program();
  after.answer({"2"});
  after.enter_samples({"0.5"});
  // This key ends the trap's pause, so the run goes on to the main menu and stops there for lack
  // of a choice.
  after.type("k");
  EXPECT_FALSE(after.run(stats::run_statanal));
  EXPECT_EQ(after.text_at(5, 30, 34), "1. RANDOM NUMBERS FOR SAMPLING    ");
  // Row 10 held the error message, so its absence shows that the menu was drawn on a cleared row.
  EXPECT_EQ(after.row(10).find("ERROR"), std::string::npos);
}

}  // namespace
