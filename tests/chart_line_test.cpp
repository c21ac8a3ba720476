// The rules of one chart line: heading, review TMU and limiting hand, governing TMU, and the
// typed, stored and shown forms. Each row aims at a fault a rewrite of these rules could make.
#include "mtm/chart_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "error_code.h"

namespace mtm {
namespace {

using testing_support::error_code_of;

struct LineCase {
  const char* fault;
  ChartLine line;
  bool heading;
  float review_tmu;  // line_time; the error code instead when `error` is set
  LimitingHand limiting;
  float governing;
  int error = 0;  // error 6 expected from both rules
};

TEST(ChartLineRules, ReviewAndSummaryTmuOfEachKindOfLine) {
  const LineCase cases[] = {
      {"a heading counts nothing, whatever its frequencies",
       {"A.", 9, "", 0, 0, "", 9, ""},
       true,
       0,
       LimitingHand::kNone,
       0},
      {"-0 is no TMU: the line is still a heading",
       {"B.", 1, "", -0.0f, 0, "", 1, ""},
       true,
       0,
       LimitingHand::kNone,
       0},
      {"one hand, frequency 3: the review takes the TMU alone, the summary the product",
       {"", 3, "", 5, 0, "", 1, ""},
       false,
       5,
       LimitingHand::kNone,
       15},
      {"the right hand alone, frequency 2", {"", 1, "", 0, 7, "", 2, ""}, false, 7, LimitingHand::kNone, 14},
      {"a tie of the products goes to the left hand",
       {"", 2, "", 5, 10, "", 1, ""},
       false,
       10,
       LimitingHand::kLeft,
       10},
      {"the larger product wins, not the larger TMU",
       {"", 1, "", 4, 3, "", 2, ""},
       false,
       6,
       LimitingHand::kRight,
       6},
      {"products stored as singles before they are compared",
       {"", 3, "", 0.1f, 0.3f, "", 1, ""},
       false,
       0.3f,
       LimitingHand::kLeft,
       0.3f},
      {"a negative frequency makes a negative product",
       {"", 3, "", 2.5f, 4, "", -1, ""},
       false,
       7.5f,
       LimitingHand::kLeft,
       7.5f},
      {"a product beyond the single range is error 6",
       {"", 2, "", 3e38f, 1, "", 1, ""},
       false,
       0,
       LimitingHand::kNone,
       0,
       6},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(is_heading(c.line), c.heading);
    if (c.error != 0) {
      EXPECT_EQ(error_code_of([&] { line_time(c.line); }), c.error);
      EXPECT_EQ(error_code_of([&] { governing_tmu(c.line); }), c.error);
      continue;
    }
    const LineTime time = line_time(c.line);
    EXPECT_EQ(time.tmu, c.review_tmu);
    EXPECT_EQ(time.limiting, c.limiting);
    EXPECT_EQ(governing_tmu(c.line), c.governing);
  }
}

TEST(ChartLineRules, OneHandedOverflowOnlyInTheSummary) {
  // The review never multiplies a one-handed line, so only the summary overflows.
  const ChartLine line{"", 4, "", 1e38f, 0, "", 1, ""};
  EXPECT_EQ(line_time(line).tmu, 1e38f);
  EXPECT_EQ(error_code_of([&] { governing_tmu(line); }), 6);
}

TEST(ChartLineRules, MotionCellMarksTheLimitingHand) {
  EXPECT_EQ(motion_cell("G1A    ", false), "G1A     |");
  EXPECT_EQ(motion_cell("G1A    ", true), "*G1A    |");
}

struct StoredCase {
  const char* fault;
  float typed_frequency;
  int16_t stored_frequency;  // ignored when `error` is set
  int error = 0;
};

TEST(ChartLineRules, TypedFrequenciesMadeWholeAsStored) {
  const StoredCase cases[] = {
      {"a half goes to the even neighbour", 2.5f, 2},
      {"and the next half up", 3.5f, 4},
      {"-0 is stored as 0", -0.0f, 0},
      {"the largest 16-bit value", 32767, 32767},
      {"one past it is error 6", 32768, 0, 6},
      {"the smallest 16-bit value", -32768, -32768},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.fault);
    TypedChartLine typed{"REACH", c.typed_frequency, "R10C", 10.5f, 0, "", 1, "RIGHT"};
    if (c.error != 0) {
      EXPECT_EQ(error_code_of([&] { as_stored(typed); }), c.error);
      typed.left_frequency = 1;
      typed.right_frequency = c.typed_frequency;
      EXPECT_EQ(error_code_of([&] { as_stored(typed); }), c.error) << "the right hand";
      continue;
    }
    const ChartLine stored = as_stored(typed);
    EXPECT_EQ(stored.left_frequency, c.stored_frequency);
    EXPECT_EQ(std::signbit(as_shown(stored).left_frequency), c.stored_frequency < 0) << "no -0 shown again";
    EXPECT_EQ(as_shown(stored).left_frequency, static_cast<float>(c.stored_frequency));
  }
}

TEST(ChartLineRules, EveryFieldGoesToItsOwnPlaceAndBack) {
  // Distinct values in every field, so that two fields swapped by a converter show.
  const TypedChartLine typed{"LEFT DESCR", 2, "R10C", 10.5f, 12.25f, "G1A", 3, "RIGHT DESCR"};
  const ChartLine stored = as_stored(typed);
  EXPECT_EQ(stored.left_description, "LEFT DESCR");
  EXPECT_EQ(stored.left_motion, "R10C");
  EXPECT_EQ(stored.left_tmu, 10.5f);
  EXPECT_EQ(stored.right_tmu, 12.25f);
  EXPECT_EQ(stored.right_motion, "G1A");
  EXPECT_EQ(stored.right_frequency, 3);
  EXPECT_EQ(stored.right_description, "RIGHT DESCR");
  const TypedChartLine shown = as_shown(stored);
  EXPECT_EQ(shown.left_description, typed.left_description);
  EXPECT_EQ(shown.left_frequency, typed.left_frequency);
  EXPECT_EQ(shown.left_motion, typed.left_motion);
  EXPECT_EQ(shown.left_tmu, typed.left_tmu);
  EXPECT_EQ(shown.right_tmu, typed.right_tmu);
  EXPECT_EQ(shown.right_motion, typed.right_motion);
  EXPECT_EQ(shown.right_frequency, typed.right_frequency);
  EXPECT_EQ(shown.right_description, typed.right_description);
}

}  // namespace
}  // namespace mtm
