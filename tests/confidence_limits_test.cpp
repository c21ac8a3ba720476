// Confidence limits: the worked limits to the printed character for each way the t value
// and the chi-square value come about, the way out to the tables and back in from them,
// and the divisions by zero through the error trap.
#include "stats/confidence_limits.h"

#include <gtest/gtest.h>

#include "stat_dialogue.h"
#include "stats/development.h"

using frontend::Next;
using testing_support::StatHarness;

namespace {

constexpr const char* kAccuracyPrompt = "ENTER +OR- ACCURACY DESIRED (SAME AS INDICATED IN t [.XXX]): ";
constexpr const char* kTablesPrompt = "DO YOU WANT TO GET t VALUE OR CHI-SQUARE VALUE FROM THE TABLES? Y/N: ";
constexpr const char* kUsePrompt = "DO YOU WANT TO USE 1. t OR 2. CHI-SQUARE OR 3. BOTH? 1-3: ";

std::string t_line(const char* which, const char* figure) {
  return std::string(" WITH 95.0 % CONFIDENCE THE ") + which + " LIMIT FOR t TEST IS: " + figure;
}
std::string chi_line(const char* which, const char* figure) {
  return std::string(" WITH 95.0% CONFIDENCE THE ") + which + " LIMIT FOR CHI-SQUARE TEST IS: " + figure;
}

struct LimitsCase {
  const char* name;
  std::vector<std::string> before;   // sub-menu choices and keys run before the limits
  std::vector<std::string> answers;  // after the accuracy
  std::vector<std::string> rows;     // from row 4 on
  float t_value, chi_square;
  const char* heading_figure = "100.000";
};

// Samples 10, 20, 30 (M = 20, U = 1.4258251, K = 4), accuracy .025.
TEST(ConfidenceLimits, WorkedLimitsToTheCharacter) {
  const LimitsCase cases[] = {
      {"t typed",
       {},
       {"N", "1", "2"},
       {std::string(kTablesPrompt) + "N", std::string(kUsePrompt) + "1", "ENTER VALUE OF ``t'': 2",
        t_line("UPPER", "   30.009"), t_line("LOWER", "   10.009"), chi_line("UPPER", "   30.000"),
        chi_line("LOWER", "   10.000")},
       2,
       0},
      {"both typed",
       {},
       {"n", "3", "2", "5"},
       {std::string(kTablesPrompt) + "n", std::string(kUsePrompt) + "3", "ENTER VALUE OF ``t'': 2",
        "ENTER VALUE OF CHI-SQUARE: 5", t_line("UPPER", "   30.009"), t_line("LOWER", "   10.009"),
        chi_line("UPPER", "   30.022"), chi_line("LOWER", "   10.022")},
       2,
       5},
      {"neither chosen",
       {},
       {"", "4"},
       {"DO YOU WANT TO GET t VALUE OR CHI-SQUARE VALUE FROM THE TABLES? Y/N:", std::string(kUsePrompt) + "4",
        t_line("UPPER", "   30.000"), t_line("LOWER", "   10.000"), chi_line("UPPER", "   30.000")},
       0,
       0},
      {"chi-square from its test",
       {"3", "Y", "k", "k"},
       {"N"},
       {std::string(kTablesPrompt) + "N", chi_line("UPPER", "   30.162"), chi_line("LOWER", "   10.162"), ""},
       0,
       36.845821f},
      {"t from its test",
       {"2", "Y", "k", "18", "k", "N"},
       {"N"},
       {std::string(kTablesPrompt) + "N", t_line("UPPER", "   30.010"), t_line("LOWER", "   10.010"),
        chi_line("UPPER", "   30.000"), chi_line("LOWER", "   10.000")},
       2.3687098f,
       0,
       " 10.000"},
      {"both from their tests",
       {"3", "Y", "k", "k", "2", "Y", "k", "18", "k", "N"},
       {},
       {t_line("UPPER", "   30.010"), t_line("LOWER", "   10.010"), chi_line("UPPER", "   30.162"),
        chi_line("LOWER", "   10.162")},
       2.3687098f,
       36.845821f,
       " 10.000"},
  };
  for (const LimitsCase& c : cases) {
    StatHarness h;
    h.develop({"10", "20", "30"});
    for (const std::string& key : c.before) {
      if (key == "k") {
        h.type("k");
      } else {
        h.answer({key});
      }
    }
    h.answer({"1"});
    h.confirm_developed();
    h.answer({".025"});
    for (const std::string& a : c.answers) h.answer({a});
    ASSERT_FALSE(h.run_module(stats::run_normal_distribution)) << c.name;  // at the closing pause
    EXPECT_ROW(h, 1, "") << c.name;
    // 100 x (1 - required mean / M): 100.000 before any t test, 10.000 after one with 18.
    EXPECT_ROW(h, 2, std::string("CONFIDENCE LIMITS FOR BOLT @ ") + c.heading_figure + "% FOR t") << c.name;
    EXPECT_ROW(h, 3, std::string(kAccuracyPrompt) + ".025") << c.name;
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_ROW(h, 4 + static_cast<int>(i), c.rows[i]) << c.name;
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << c.name;
    EXPECT_FLOAT_EQ(h.session.stats.t_value, c.t_value) << c.name;
    EXPECT_FLOAT_EQ(h.session.stats.chi_square, c.chi_square) << c.name;
  }
}

TEST(ConfidenceLimits, AccuracyZeroOverflowsThePercentage) {
  StatHarness h;
  h.develop({"10", "20", "30"});
  h.answer({"1"});
  h.confirm_developed();
  h.answer({"0", "N", "1", "2"});
  ASSERT_FALSE(h.run_module(stats::run_normal_distribution));
  EXPECT_ROW(h, 7, " WITH %100  % CONFIDENCE THE UPPER LIMIT FOR t TEST IS:    30.000");
  EXPECT_ROW(h, 9, " WITH %100 % CONFIDENCE THE UPPER LIMIT FOR CHI-SQUARE TEST IS:    30.000");
}

TEST(ConfidenceLimits, EndInTheSubMenuAndFromThereTheMainMenu) {
  StatHarness h;
  h.start_program();
  h.answer({"3", "Y"});  // not developed yet: a new normal distribution first
  h.develop({"10", "20", "30"});
  h.answer({"1"});
  h.confirm_developed();
  h.answer({".025", "N", "1", "2"});
  h.type("k");
  h.answer({"4"});
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_EQ(h.text_at(7, 30, 34), "3. CONFIDENCE LIMITS              ");
}

TEST(ConfidenceLimits, TablesAnswerLeavesBeforeAnyLimit) {
  StatHarness h;
  h.develop({"10", "20", "30"});
  h.answer({"1"});
  h.confirm_developed();
  h.answer({".025", "y"});
  h.run_module(stats::run_normal_distribution);  // the tables come next
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(h.row(row).find("LIMIT FOR"), std::string::npos) << h.dump();
    EXPECT_EQ(h.row(row).find("ENTER VALUE OF"), std::string::npos) << h.dump();
  }
  EXPECT_FLOAT_EQ(h.session.stats.accuracy, 0.025f);
  EXPECT_EQ(h.session.stats.t_value, 0);
}

// The tables' way back: the values to use, below the tables' menu, with the accuracy
// and the figures the state holds.
void hold_worked_state(StatHarness& h) {
  stats::StatState& s = h.session.stats;
  s.item_name = "BOLT";
  s.sample_counter = 4;
  s.sum_of_squares = 1400;
  s.mean = 20;
  s.universe_deviation = 1.4258251f;
  s.accuracy = 0.025f;
  h.console.locate(16, 1);
}

// The confidence limits as the tables' entry 5 continues them: at the values to use.
Next limits_at_the_values(stats::StatSession& session) {
  return stats::run_development(session, stats::Stage::kConfidenceValues);
}

TEST(ConfidenceLimits, ResumedFromTheTablesMenu) {
  StatHarness h;
  hold_worked_state(h);
  h.answer({"3", "2", "5"});
  h.type("k");
  h.answer({"4"});
  ASSERT_EQ(h.run_module(limits_at_the_values), Next::kMainMenu);
  EXPECT_ROW(h, 16, std::string(kUsePrompt) + "3");
  EXPECT_ROW(h, 17, "ENTER VALUE OF ``t'': 2");
  EXPECT_ROW(h, 18, "ENTER VALUE OF CHI-SQUARE: 5");
  EXPECT_ROW(h, 19, t_line("UPPER", "   30.009"));
  EXPECT_ROW(h, 22, chi_line("LOWER", "   10.022"));
  EXPECT_ROW(h, 11, "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU");
}

// Reached from the tables inside a development loop, the limits end without a second
// loop: the same loop shows the sub-menu, and one answer there leaves for the main menu.
TEST(ConfidenceLimits, ResumedInsideADevelopmentLoopLeavesTheSubMenuToIt) {
  StatHarness h;
  hold_worked_state(h);
  h.session.stats.t_value = 2;
  h.answer({"5"});  // the tables' way back into the limits
  h.type("k");      // the pause after the limits
  h.answer({"4"});  // the sub-menu: the main menu
  const auto from_the_tables = [](stats::StatSession& s) {
    return stats::run_development(s, stats::Stage::kTables);
  };
  ASSERT_EQ(h.run_module(from_the_tables), Next::kMainMenu);
  EXPECT_ROW(h, 11, "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU");
  EXPECT_EQ(h.terminal.keys_left(), 0u);
}

TEST(ConfidenceLimits, DivisionsByZeroReachTheTrap) {
  // Resumed before any normal distribution: U = 0 in the first limit.
  StatHarness fresh;
  fresh.answer({"1", "2"});
  const auto error = fresh.error_of(limits_at_the_values);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), frontend::err::kDivisionByZero);
  EXPECT_EQ(error->location(), 13031);

  // A mean of 0: the heading shows up to the item name, then the trap.
  StatHarness h;
  h.start_program();
  h.answer({"2"});
  h.enter_samples({}, "-3");
  h.type("k");
  h.answer({"Y", "1"});
  h.confirm_developed();
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_TRAPPED(h, frontend::err::kDivisionByZero, 13001);
  EXPECT_ROW(h, 2, "CONFIDENCE LIMITS FOR BOLT");
}

}  // namespace
