// The data card: its rows and matching, every fault named with file, line and column (all
// of them, and then no card), the places a card is looked for, and the shipped demo card.
#include "mtm/motion_card.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "card_fixture.h"

namespace mtm {
namespace {

using card_fixture::FakeCardSystem;

TEST(MotionCard, ReadsRowsAndMatchesCodesTrimmedWithoutCase) {
  const MotionCard card = read_card(
      "\xEF\xBB\xBF# invented\r\nCode, TMU ,Description,Notes\r\n R10A ,10.5,reach,x\r\n"
      "g1a,3\r\n,,\r\n\"M,1\",\"3\",\"a \"\"b\"\"\"\r\nHOLD,0,contact\r\n",
      "card.csv");
  EXPECT_EQ(card.size(), 4u);
  ASSERT_NE(card.find("r10a"), nullptr);
  EXPECT_EQ(card.find(" R10A  ")->tmu, 10.5);
  EXPECT_EQ(card.find("R10A")->code, "R10A");
  EXPECT_EQ(card.find("R10A")->description, "reach");
  EXPECT_EQ(card.find("R10A")->line, 3);
  EXPECT_EQ(card.find("G1A")->description, "");
  EXPECT_EQ(card.find("m,1")->description, "a \"b\"");
  EXPECT_EQ(card.find("hold")->tmu, 0);
  EXPECT_EQ(card.find("R10B"), nullptr);
  EXPECT_EQ(card.find(""), nullptr);
}

TEST(MotionCard, ReadsTheSemicolonDialectWithDecimalCommas) {
  const MotionCard card = read_card("code;tmu;description\nR10A;10,5;reach, ten\nM10B;12;move\n", "de.csv");
  EXPECT_EQ(card.find("R10A")->tmu, 10.5);
  EXPECT_EQ(card.find("R10A")->description, "reach, ten");
  EXPECT_EQ(card.find("M10B")->tmu, 12);
}

struct FaultCase {
  const char* name;
  std::string text;
  std::string faults;  // every line of the error, in order
};

TEST(MotionCard, NamesEveryFaultWithFileLineAndColumn) {
  const FaultCase cases[] = {
      {"empty file", "", "c.csv:1:1: no header row (code,tmu,description)"},
      {"comments only", "# a\n# b\n", "c.csv:1:1: no header row (code,tmu,description)"},
      {"wrong header", "# a\ncode,value,description\nR1,1\n",
       "c.csv:2:1: the header row is not code,tmu,description"},
      {"header without description", "code,tmu\n", "c.csv:1:1: the header row is not code,tmu,description"},
      {"duplicate code, any case", "code,tmu,description\nR10A,10,a\nM1,2,b\n r10a ,11,c\n",
       "c.csv:4:1: the code r10a is listed already, on line 2"},
      {"missing TMU field", "code,tmu,description\nR10A\n", "c.csv:2:1: the row of R10A ends before its TMU"},
      {"empty TMU", "code,tmu,description\nR10A, ,a\n", "c.csv:2:6: no TMU for R10A"},
      {"non-numeric TMU", "code,tmu,description\nR10A,ten,a\n",
       "c.csv:2:6: the TMU of R10A is not a number: 'ten' (a decimal point: 10.5)"},
      {"decimal comma with commas", "code,tmu,description\nR10A,\"10,5\",a\n",
       "c.csv:2:6: the TMU of R10A is not a number: '10,5' (a decimal point: 10.5)"},
      {"decimal point with semicolons", "code;tmu;description\nR10A;10.5;a\n",
       "c.csv:2:6: the TMU of R10A is not a number: '10.5' (with semicolons between fields, a decimal comma: "
       "10,5)"},
      {"negative TMU", "code,tmu,description\nG1A,-2,a\n", "c.csv:2:5: the TMU of G1A is negative: -2"},
      {"row without a code", "code,tmu,description\n ,5,a\n", "c.csv:2:1: a row without a code"},
      {"a CSV fault", "code,tmu,description\nR1,\"5\n", "c.csv:2:4: a quoted field that never closes"},
      {"not UTF-8", "code,tmu,description\nR\xE9,5\n", "c.csv:2:2: bytes that are not UTF-8"},
      {"every fault, in order", "code,tmu,description\nR10A,x\nR10A,1\nM1,-1\n\xC3\xA9,\n",
       "c.csv:2:6: the TMU of R10A is not a number: 'x' (a decimal point: 10.5)\n"
       "c.csv:4:4: the TMU of M1 is negative: -1\n"
       "c.csv:5:3: no TMU for \xC3\xA9"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_card(c.text, "c.csv");
      ADD_FAILURE() << "no error";
    } catch (const CardError& error) {
      EXPECT_EQ(std::string(error.what()), c.faults);
    }
  }
}

TEST(MotionCard, AFaultyRowLeavesItsCodeFreeForNoDuplicate) {
  // A row refused for its TMU is not on the card; a later row of the code is then no duplicate.
  try {
    read_card("code,tmu,description\nR10A,x\nR10A,1\n", "c.csv");
    ADD_FAILURE() << "no error";
  } catch (const CardError& error) {
    EXPECT_EQ(std::string(error.what()).find("listed already"), std::string::npos);
  }
}

struct PlaceCase {
  const char* name;
  std::optional<std::string> option;
  std::map<std::string, std::string> variables;
  std::optional<std::string> path;
  bool asked_for;
};

TEST(MotionCard, LooksForTheCardInOrder) {
  const PlaceCase cases[] = {
      {"the option first", "my.csv", {{"MTMSTAT_CARD", "/e.csv"}, {"HOME", "/h"}}, "my.csv", true},
      {"then the variable", {}, {{"MTMSTAT_CARD", "/e.csv"}, {"XDG_CONFIG_HOME", "/x"}}, "/e.csv", true},
      {"an empty variable is unset",
       {},
       {{"MTMSTAT_CARD", ""}, {"XDG_CONFIG_HOME", "/x"}},
       "/x/mtmstat/card.csv",
       false},
      {"then the config folder",
       {},
       {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
       "/x/mtmstat/card.csv",
       false},
      {"a relative config folder is ignored",
       {},
       {{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}},
       "/h/.config/mtmstat/card.csv",
       false},
      {"then the home folder", {}, {{"HOME", "/h"}}, "/h/.config/mtmstat/card.csv", false},
      {"else none", {}, {}, {}, false},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCardSystem system;
    system.variables = c.variables;
    const std::optional<CardPlace> place = card_place(c.option, system);
    ASSERT_EQ(place.has_value(), c.path.has_value());
    if (!place) continue;
    EXPECT_EQ(place->path, *c.path);
    EXPECT_EQ(place->asked_for, c.asked_for);
  }
}

TEST(MotionCard, FindsAndReadsTheCardOrSaysWhyNot) {
  FakeCardSystem system;
  system.variables = {{"HOME", "/h"}};
  EXPECT_FALSE(find_card(std::nullopt, system).has_value()) << "no card in the usual place: none";
  system.files["/h/.config/mtmstat/card.csv"] = "code,tmu,description\nR10A,10,a\n";
  EXPECT_EQ(find_card(std::nullopt, system)->find("R10A")->tmu, 10);
  EXPECT_THROW(
      {
        try {
          find_card(std::string("gone.csv"), system);
        } catch (const CardError& error) {
          EXPECT_STREQ(error.what(), "gone.csv: no such card file");
          throw;
        }
      },
      CardError);
  system.variables["MTMSTAT_CARD"] = "/missing.csv";
  EXPECT_THROW(find_card(std::nullopt, system), CardError) << "a card the variable names must be there";
  system.variables.erase("MTMSTAT_CARD");
  system.files["/h/.config/mtmstat/card.csv"] = "code,tmu,description\nR10A,-1\n";
  EXPECT_THROW(find_card(std::nullopt, system), CardError) << "a faulty card in the usual place is no card";
}

TEST(MotionCard, TheDemoCardReadsAndSaysItsValuesAreInvented) {
  const std::string path = std::string(DESK_SOURCE_SHARE_DIR) + "/cards/demo.csv";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const MotionCard card = read_card(text.str(), "demo.csv");
  EXPECT_GE(card.size(), 10u);
  for (const char* code : {"R10A", "M10B", "G1A", "P1SE", "RL1"}) EXPECT_NE(card.find(code), nullptr) << code;
  EXPECT_NE(text.str().find("# mtmstat demo card: INVENTED VALUES"), std::string::npos);
}

}  // namespace
}  // namespace mtm
