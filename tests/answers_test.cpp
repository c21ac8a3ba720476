#include "frontend/console/answers.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace frontend {
namespace {

struct NumericCase {
  const char* line;
  float expected;
};

TEST(NumericAnswer, Reads) {
  const NumericCase cases[] = {
      {" 12abc", 12},    {"abc", 0},         {"-.5", -0.5f},  {"1e2", 100},      {"", 0},
      {"2.5", 2.5f},     {"+7", 7},          {"1D3", 1000},   {"2E-1", 0.2f},    {"3 X", 3},
      {"1e", 1},         {"1e+", 1},         {".", 0},        {"-", 0},          {"&H1F", 31},
      {"&hff", 255},     {"&O17", 15},       {"&Hxyz", 0},    {"\t 9", 9},       {"12.9", 12.9f},
      {".95*20", 0.95f}, {"12 PER DAY", 12}, {"ABOUT 12", 0}, {"1e39", FLT_MAX}, {"-1e39", -FLT_MAX},
      {"1e-50", 0},      {"0.1", 0.1f},
  };
  for (const NumericCase& c : cases) EXPECT_EQ(numeric_answer(c.line), c.expected) << c.line;
}

TEST(NumericAnswer, NulByteIsNotAnExponent) {
  // Found by fuzzing: a NUL after the digits was taken for an exponent letter.
  EXPECT_EQ(numeric_answer(std::string_view("08\0"
                                            "5",
                                            4)),
            8);
}

TEST(NumericAnswer, RoundsOnceFromDecimalText) {
  // Halfway between two singles by decimal text: rounding through a double first would
  // give the wrong neighbour (2^24 + 1 + a hair).
  EXPECT_EQ(numeric_answer("16777217.000000001"), 16777218.0f);
  EXPECT_EQ(numeric_answer("16777217"), 16777216.0f);  // exact tie goes to even
}

TEST(TextAnswer, CutsAtCommaAndDropsLeadingBlanks) {
  EXPECT_EQ(text_answer("  DALLAS, TX"), "DALLAS");
  EXPECT_EQ(text_answer("AB,CD"), "AB");
  EXPECT_EQ(text_answer("HR,DAY"), "HR");
  EXPECT_EQ(text_answer(""), "");
  EXPECT_EQ(text_answer("  trailing  "), "trailing  ");
  EXPECT_EQ(text_answer(",x"), "");
}

TEST(YesNo, OnlyTheExactLetterCounts) {
  EXPECT_TRUE(answer_is("Y", 'Y'));
  EXPECT_TRUE(answer_is("y", 'Y'));
  EXPECT_TRUE(answer_is("n", 'N'));
  EXPECT_FALSE(answer_is("YES", 'Y'));
  EXPECT_FALSE(answer_is("Y ", 'Y'));
  EXPECT_FALSE(answer_is("", 'Y'));
  EXPECT_FALSE(answer_is("NO", 'N'));
}

}  // namespace
}  // namespace frontend
