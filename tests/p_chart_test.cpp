// The p-chart's figures against a worked textbook example, the limits of days of different
// sizes, the revision's rounds, and the rows of a CSV file that cannot be charted.
#include "stats/p_chart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stats {
namespace {

// D. C. Montgomery, Introduction to Statistical Quality Control, 6th ed. (Wiley, 2009),
// Example 7.1: 30 samples of n = 50 frozen orange juice cans, the nonconforming cans of each.
const long long kMontgomeryNonconforming[30] = {12, 15, 8, 10, 4,  7,  16, 9,  14, 10, 5,  6, 17, 12, 22,
                                                8,  10, 5, 13, 11, 20, 18, 24, 15, 9,  12, 7, 13, 9,  6};

std::vector<DayCount> montgomery_samples() {
  std::vector<DayCount> days;
  for (int i = 0; i < 30; ++i) days.push_back({std::to_string(i + 1), 50, kMontgomeryNonconforming[i]});
  return days;
}

std::vector<std::string> labels_outside(const PChart& chart) {
  std::vector<std::string> out;
  for (const DayLimits& day : chart.days) {
    if (day.out) out.push_back(day.label);
  }
  return out;
}

TEST(PChart, MontgomeryExampleTrialLimits) {
  const PChart chart = p_chart(montgomery_samples(), 3);
  // The book: p̄ = 347/1500 = 0.2313, UCL = 0.4102, LCL = 0.0524; samples 15 and 23 above.
  EXPECT_NEAR(chart.p_bar, 0.2313, 0.00005);
  for (const DayLimits& day : chart.days) {
    EXPECT_NEAR(day.ucl, 0.4102, 0.00005);
    EXPECT_NEAR(day.lcl, 0.0524, 0.00005);
  }
  EXPECT_EQ(labels_outside(chart), (std::vector<std::string>{"15", "23"}));
  EXPECT_DOUBLE_EQ(chart.days[14].p, 0.44);
}

TEST(PChart, MontgomeryExampleRevisedLimits) {
  const RevisedPChart revised = revised_p_chart(montgomery_samples(), 3);
  ASSERT_EQ(revised.revisions.size(), 2u);
  EXPECT_NEAR(revised.revisions[0].p_bar, 0.2313, 0.00005);
  EXPECT_EQ(revised.revisions[0].dropped, (std::vector<std::string>{"15", "23"}));
  // The book's revised limits without samples 15 and 23: p̄ = 301/1400 = 0.2150,
  // UCL = 0.3893, LCL = 0.0407; sample 21 (0.40) lies above that UCL, which the book notes
  // (and keeps, finding no cause); the revision here goes on and drops it.
  const PChart second = p_chart_at(montgomery_samples(), revised.revisions[1].p_bar, 3);
  EXPECT_NEAR(second.p_bar, 0.2150, 0.00005);
  EXPECT_NEAR(second.days[0].ucl, 0.3893, 0.00005);
  EXPECT_NEAR(second.days[0].lcl, 0.0407, 0.00005);
  EXPECT_EQ(revised.revisions[1].dropped, (std::vector<std::string>{"21"}));
  EXPECT_EQ(revised.dropped, (std::vector<std::string>{"15", "23", "21"}));
  // The final limits from the 27 days left, 281/1350; every day is still on the chart.
  EXPECT_DOUBLE_EQ(revised.chart.p_bar, 281.0 / 1350.0);
  EXPECT_EQ(revised.chart.days.size(), 30u);
  EXPECT_EQ(labels_outside(revised.chart), (std::vector<std::string>{"15", "21", "23"}));
}

TEST(PChart, EachDayHasTheLimitsOfItsOwnCount) {
  // p̄ = 60/400 = 0.15. A day of 4n has half the spread of a day of n; the small day's
  // LCL would be negative and is 0. The same 0.32 is within the wide limits of n = 25 and
  // above the UCL of n = 100; 0.073 on the largest day is below its LCL.
  const DayCount days[] = {{"a", 25, 8}, {"b", 100, 32}, {"c", 275, 20}};
  const PChart chart = p_chart(days, 3);
  EXPECT_DOUBLE_EQ(chart.p_bar, 0.15);
  const double spread_25 = 3 * std::sqrt(0.15 * 0.85 / 25);
  EXPECT_NEAR(chart.days[0].ucl - 0.15, spread_25, 1e-12);
  EXPECT_NEAR(chart.days[1].ucl - 0.15, spread_25 / 2, 1e-12);
  EXPECT_EQ(chart.days[0].lcl, 0);
  EXPECT_NEAR(chart.days[2].lcl, 0.0854, 0.00005);
  EXPECT_EQ(labels_outside(chart), (std::vector<std::string>{"b", "c"}));
}

TEST(PChart, EdgeCases) {
  // No occurrence at all: p̄ = 0, both limits 0, no day outside.
  const DayCount none[] = {{"1", 10, 0}, {"2", 20, 0}};
  const PChart flat = p_chart(none, 3);
  EXPECT_EQ(flat.p_bar, 0);
  EXPECT_TRUE(labels_outside(flat).empty());
  // Narrower limits (K = 2) put a day out that K = 3 keeps in.
  const DayCount days[] = {{"1", 100, 20}, {"2", 100, 11}, {"3", 100, 15}, {"4", 100, 27}};
  EXPECT_TRUE(labels_outside(p_chart(days, 3)).empty());
  EXPECT_EQ(labels_outside(p_chart(days, 2)), (std::vector<std::string>{"4"}));
  // Every day outside: the revision keeps them rather than chart nothing.
  const DayCount split[] = {{"1", 1000, 0}, {"2", 1000, 1000}};
  const RevisedPChart kept = revised_p_chart(split, 3);
  EXPECT_TRUE(kept.revisions.empty());
  EXPECT_EQ(labels_outside(kept.chart), (std::vector<std::string>{"1", "2"}));
}

TEST(PChart, ParsesDaysFromCsv) {
  struct Case {
    const char* csv;
    std::vector<DayCount> days;
  };
  const Case cases[] = {
      {"day,observations,occurrences\nMon,40,10\nTue,38,9\n", {{"Mon", 40, 10}, {"Tue", 38, 9}}},
      // Columns in any order and case, CR LF, a BOM, blanks, blank lines, quoted labels.
      {"\xEF\xBB\xBFOccurrences, Observations ,DAY\r\n\r\n 3 ,10,\"May 2, am\"\r\n,,\r\n4,12,\"say "
       "\"\"x\"\"\"\r\n",
       {{"May 2, am", 10, 3}, {"say \"x\"", 12, 4}}},
      // Without a day column (or with an empty label) the days are numbered.
      {"observations,occurrences\n50,12\n50,15", {{"1", 50, 12}, {"2", 50, 15}}},
      {"day,observations,occurrences\n,50,12\n", {{"1", 50, 12}}},
  };
  for (const Case& c : cases) {
    const std::vector<DayCount> days = parse_day_counts(c.csv);
    ASSERT_EQ(days.size(), c.days.size()) << c.csv;
    for (size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(days[i].label, c.days[i].label) << c.csv;
      EXPECT_EQ(days[i].observations, c.days[i].observations) << c.csv;
      EXPECT_EQ(days[i].occurrences, c.days[i].occurrences) << c.csv;
    }
  }
}

TEST(PChart, RefusesRowsThatCannotBeCharted) {
  struct Case {
    const char* csv;
    const char* message;
  };
  const Case cases[] = {
      {"day,observations,occurrences\n1,10,3\n2,10,12\n",
       "line 3 (day 2): 12 occurrences exceed 10 observations"},
      {"day,observations,occurrences\nMon,0,0\n", "line 2 (day Mon): no observations (n = 0)"},
      {"day,observations,occurrences\n1,10,-1\n", "line 2 (day 1): occurrences -1 is negative"},
      {"day,observations,occurrences\n1,-10,1\n", "line 2 (day 1): observations -10 is negative"},
      {"day,observations,occurrences\n1,ten,1\n",
       "line 2 (day 1): observations must be a whole number, not 'ten'"},
      {"day,observations,occurrences\n1,10,1.5\n",
       "line 2 (day 1): occurrences must be a whole number, not '1.5'"},
      {"day,observations,occurrences\n1,10\n", "line 2 (day 1): no occurrences field"},
      {"day,observations,occurences\n1,10,1\n", "line 1: no column 'occurrences' in the header"},
      {"day,occurrences\n1,1\n", "line 1: no column 'observations' in the header"},
      {"", "line 1: no header (the file is empty)"},
      {"observations,occurrences\n\n", "line 3: no day after the header"},
      {"observations,occurrences\n99999999999999999999,1\n",
       "line 2 (day 1): observations must be a whole number, not '99999999999999999999'"},
  };
  for (const Case& c : cases) {
    try {
      parse_day_counts(c.csv);
      ADD_FAILURE() << "accepted: " << c.csv;
    } catch (const DayDataError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.csv;
    }
  }
}

}  // namespace
}  // namespace stats
