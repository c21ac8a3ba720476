// The data card in chart entry: which TMU answers are empty, the card's value for a typed
// symbol (cut as the record cuts it, in the PC character set) rounded once to single.
#include "mtm/card_tmu_entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/console/answers.h"

namespace mtm {
namespace {

TEST(CardTmuEntry, OnlyABlankAnswerIsEmpty) {
  for (const char* empty : {"", " ", "\t  "}) EXPECT_TRUE(is_empty_tmu_answer(empty)) << '"' << empty << '"';
  for (const char* typed : {"0", " 0", "0.0", "x", "-", ",5"})
    EXPECT_FALSE(is_empty_tmu_answer(typed)) << typed;
}

TEST(CardTmuEntry, SymbolAsTheRecordKeepsIt) {
  const MotionCard card = read_card(
      "code,tmu,description\nR10C,12.9,reach\nG1AXXXX,4,long\nZERO,0,nothing\n\xC3\x84P,1.5,umlaut\n",
      "c.csv");
  struct Case {
    const char* typed;
    std::optional<float> tmu;
  } cases[] = {
      {"R10C", 12.9f},       {"r10c  ", 12.9f},  {"G1AXXXX-EXTRA", 4.0f},  // cut to the 7 kept
      {"ZERO", 0.0f},        {"\x8EP", 1.5f},                              // the PC character set's A umlaut
      {"R10", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(card_tmu(card, c.typed), c.tmu) << c.typed;
}

TEST(CardTmuEntry, CardTextRoundedOnceAsATypedAnswer) {
  // Just above the midpoint of 1 and the next single: through a double it would tie to 1.
  const char* text = "1.000000059604644775390625001";
  ASSERT_EQ(static_cast<float>(std::stod(text)), 1.0f);
  const float typed = frontend::numeric_answer(text);
  EXPECT_EQ(typed, std::nextafter(1.0f, 2.0f));
  const MotionCard point = read_card(std::string("code,tmu,description\nR1,") + text + ",x\n", "p.csv");
  EXPECT_EQ(card_tmu(point, "R1"), typed);
  const MotionCard comma = read_card("code;tmu;description\nR1;1,000000059604644775390625001;x\n", "c.csv");
  EXPECT_EQ(card_tmu(comma, "R1"), typed);
}

}  // namespace
}  // namespace mtm
