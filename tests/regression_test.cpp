// Linear regression and correlation: the worked pairs to the printed character with their
// estimates, a count above ten, and the arithmetic errors through the error trap.
#include "stats/regression.h"

#include <gtest/gtest.h>

#include "stat_dialogue.h"

using frontend::Next;
using testing_support::StatHarness;

namespace {

// One pair's row: X at column 5, Y at column 45.
std::string pair_row(const std::string& x, const std::string& y) {
  std::string row = "    ENTER X VALUE:" + x;
  // Padding to 44 characters puts the Y prompt at column 45 whatever the length of X. An X of more
  // than 26 characters would be cut here.
  row.resize(44, ' ');
  return row + "ENTER Y VALUE:" + y;
}

// Values are held as typed, because the screen rows are compared with the same text that was
// entered.
struct RegressionCase {
  std::string count;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> results;  // correlation, slope, crossing point
  std::string y_for_x, y_estimate;   // estimate of Y from an X value
  std::string x_for_y, x_estimate;
};

TEST(Regression, WorkedPairsToTheCharacter) {
  const RegressionCase cases[] = {
      {"3",
       {{"1", "2"}, {"2", "4"}, {"3", "6"}},
       {"COEFICIENT OF CORRELATION IS:   1.00000", "SLOPE OF LINE:   2.0000",
        "Y CROSSING POINT OF LINE:   0.0000"},
       "5",
       "Y=  10.0000",
       "7",
       "X=   3.5000"},
      {"4",
       {{"10", "3"}, {"20", "5"}, {"30", "9"}, {"40", "10"}},
       {"COEFICIENT OF CORRELATION IS:   0.97683", "SLOPE OF LINE:   0.2500",
        "Y CROSSING POINT OF LINE:   0.5000"},
       "25",
       "Y=   6.7500",
       "7",
       "X=  26.0000"},
      // Ten pairs are asked; the figures still use the count of 12.
      {"12",
       {{"1", "1"},
        {"2", "3"},
        {"3", "2"},
        {"4", "5"},
        {"5", "4"},
        {"6", "6"},
        {"7", "8"},
        {"8", "7"},
        {"9", "9"},
        {"10", "10"}},
       {"COEFICIENT OF CORRELATION IS:   0.97743", "SLOPE OF LINE:   0.9774",
        "Y CROSSING POINT OF LINE:   0.1034"},
       "0",
       "Y=   0.1034",
       "0.1034484",
       "X=   0.0000"},
  };
  for (const RegressionCase& c : cases) {
    StatHarness h;
    h.answer({c.count});
    for (const auto& [x, y] : c.pairs) h.answer({x, y});
    // The blank answer stands at the question whether to go on and counts as yes. The choice of X
    // or Y is accepted in either case, and only the last answer ends the dialogue.
    h.answer({"Y", "y", c.y_for_x, "", "x", c.x_for_y, "n"});
    ASSERT_EQ(h.run_module(stats::run_regression), Next::kMainMenu) << c.count;
    if (h.screen().scroll_count() == 0) {
      EXPECT_ROW(h, 3, "    ENTER THE NUMBER OF X,Y PAIRS YOU HAVE (UP TO 10):" + c.count);
    }
    // The estimates of twelve pairs run past row 24, which scrolls the screen.
    int row = 4 - static_cast<int>(h.screen().scroll_count());
    for (const auto& [x, y] : c.pairs) {
      // A pair that has scrolled off the top cannot be read, but its row is still counted so that
      // the later rows stay in step.
      if (row >= 1) {
        EXPECT_ROW(h, row, pair_row(x, y)) << c.count;
      }
      ++row;
    }
    // The row advances inside the macro argument, so EXPECT_ROW has to evaluate that argument
    // exactly once.
    for (const std::string& line : c.results) EXPECT_ROW(h, row++, line) << c.count;
    EXPECT_ROW(h, row++, "DO YOU WANT TO ESTIMATE OTHER VALUES ON THE CORRELATION LINE?Y/N:Y");
    EXPECT_ROW(h, row++, "DO YOU WANT TO ESTIMATE X OR Y VALUES? ENTER X OR Y:y");
    EXPECT_ROW(h, row++, "ENTER VALUE OF X:" + c.y_for_x);
    EXPECT_ROW(h, row++, c.y_estimate) << c.count;
    EXPECT_ROW(h, row++, "DO YOU WANT TO ESTIMATE OTHER VALUES ON THE CORRELATION LINE?Y/N:");
    // Passes over the row of the second X or Y question, which is not compared.
    row++;
    EXPECT_ROW(h, row++, "ENTER VALUE OF Y:" + c.x_for_y);
    EXPECT_ROW(h, row++, c.x_estimate) << c.count;
  }
}

// Z gives no estimate and leads back to the question whether to go on, where YES and a Y followed
// by a blank both continue. The pairs (1,1) and (2,3) give slope 2 and crossing point -1, so a Y
// of 0 gives X = (0 + 1) / 2 = 0.5.
TEST(Regression, OtherEstimateChoicesAskToContinueAgain) {
  StatHarness h;
  h.answer({"2", "1", "1", "2", "3", "YES", "Z", "Y ", "X", "N", "n"});
  ASSERT_EQ(h.run_module(stats::run_regression), Next::kMainMenu);
  EXPECT_ROW(h, 10, "DO YOU WANT TO ESTIMATE X OR Y VALUES? ENTER X OR Y:Z");
  EXPECT_ROW(h, 11, "DO YOU WANT TO ESTIMATE OTHER VALUES ON THE CORRELATION LINE?Y/N:Y");
  EXPECT_ROW(h, 12, "DO YOU WANT TO ESTIMATE X OR Y VALUES? ENTER X OR Y:X");
  EXPECT_ROW(h, 13, "ENTER VALUE OF Y:N");  // reads as 0
  EXPECT_ROW(h, 14, "X=   0.5000");
  EXPECT_ROW(h, 15, "DO YOU WANT TO ESTIMATE OTHER VALUES ON THE CORRELATION LINE?Y/N:n");
}

// Equal X values of 3 and 3 leave no spread, as 2 x 18 - 6 x 6 = 0. Equal Y values give a slope of
// 0, which fails only once an X is estimated. The square of 1e20 is beyond single precision, so
// that case stops at its first pair.
TEST(Regression, ArithmeticErrorsReachTheTrapOverThePairs) {
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int code;
    int location;
    int pair_rows;
  } cases[] = {
      {"no pairs", {"0"}, frontend::err::kDivisionByZero, 16014, 0},
      {"all X equal", {"2", "3", "1", "3", "2"}, frontend::err::kDivisionByZero, 16014, 2},
      // The rounded sums make the X spread slightly negative.
      {"X spread below 0", {"2", "0.3", "1", "0.3", "2"}, frontend::err::kIllegalFunctionCall, 16013, 2},
      {"slope 0, X estimated",
       {"3", "1", "1", "2", "2", "3", "1", "Y", "X", "4"},
       frontend::err::kDivisionByZero,
       16022,
       3},
      {"square overflows", {"1", "1e20", "1"}, frontend::err::kOverflow, 16004, 1},
  };
  for (const auto& c : cases) {
    StatHarness h;
    h.start_program();
    // Regression is item 6 of the statistics menu. The run goes through the menu so that the error
    // reaches the program's trap.
    h.answer({"6"});
    for (const std::string& a : c.answers) h.answer({a});
    EXPECT_FALSE(h.run(stats::run_statanal)) << c.name;
    EXPECT_TRAPPED(h, c.code, c.location);
    EXPECT_EQ(h.text_at(3, 5, 50), "ENTER THE NUMBER OF X,Y PAIRS YOU HAVE (UP TO 10):") << c.name;
    if (c.pair_rows > 0) {
      // Pairs start at row 4, so this is the row of the last pair entered; it must still be there
      // after the error.
      EXPECT_EQ(h.text_at(3 + c.pair_rows, 5, 14), "ENTER X VALUE:") << c.name;
    }
  }
}

}  // namespace
