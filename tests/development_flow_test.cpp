// The ways between the development sub-menu, the confidence limits and the distribution
// tables through the whole program: the tables' entry 5 back into the limits, once from the
// main menu's tables and once from the tables the limits themselves asked for, each
// followed by the sub-menu over the limits and, in the end, the main menu.
#include <gtest/gtest.h>

#include "stat_dialogue.h"

using testing_support::StatHarness;

namespace {

// "k" stands for one key at a pause; every other entry is an answer line.
using Script = std::vector<std::string>;

constexpr const char* kPause = "=---> Press any key when ready <---=";
constexpr const char* kSubMenu = "DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU";

std::string t_line(const char* percent, const char* which, const char* figure) {
  return std::string(" WITH ") + percent + " % CONFIDENCE THE " + which +
         " LIMIT FOR t TEST IS:    " + figure;
}
std::string chi_line(const char* percent, const char* which, const char* figure) {
  return std::string(" WITH ") + percent + "% CONFIDENCE THE " + which +
         " LIMIT FOR CHI-SQUARE TEST IS:    " + figure;
}

// Samples 10, 20, 30 (M = 20, U = 1.4258251, K = 4); limits with t = 2 and accuracy .025,
// then the main menu's tables, entry 5; the sub-menu's confidence limits with accuracy
// .005, the tables again from their question, a table, entry 5; the main menu; quit.
const Script kRoundTrip = {
    "2", "k", "BOLT", "3",    "10", "20", "30", "k", "Y",  // a normal distribution
    "1", "Y", "k",    ".025", "N",  "1",  "2",  "k", "4",  // t typed at the limits
    "7", "5", "k",                                         // main menu's tables, entry 5
    "1", "Y", "k",    ".005", "y",                         // the limits ask for the tables
    "2", "k", "5",    "k",                                 // the t table, then entry 5
    "4", "8",
};

struct Checkpoint {
  const char* name;
  size_t steps;  // how much of the script has been typed
  std::vector<std::pair<int, std::string>> rows;
};

void play(StatHarness& h, const Script& script, size_t steps) {
  h.start_program();
  h.commands.put_data_file("T.HLP", "T TABLE\r\n");
  for (size_t i = 0; i < steps; ++i) {
    if (script[i] == "k") {
      h.type("k");
    } else {
      h.answer({script[i]});
    }
  }
}

TEST(DevelopmentFlow, TablesEntryFiveBackIntoTheLimitsFromTheMainMenuAndFromTheLimits) {
  const Checkpoint checkpoints[] = {
      {"main menu after the first limits", 18, {{1, ""}, {12, "                             8. QUIT"}}},
      // Entry 5 from the main menu's tables: no heading, no accuracy question; the held
      // accuracy and t value, the limit lines below the tables menu.
      {"entry 5 from the main menu",
       20,
       {{1, ""},
        {2, ""},
        {14, "5. RETURN TO CONFIDENCE LIMITS"},
        {15, "SELECT 1 THROUGH 4: 5"},
        {16, t_line("95.0", "UPPER", "30.009")},
        {17, t_line("95.0", "LOWER", "10.009")},
        {18, chi_line("95.0", "UPPER", "30.000")},
        {19, chi_line("95.0", "LOWER", "10.000")},
        {20, ""},
        {23, std::string("                   ") + kPause}}},
      // The sub-menu over the limits, the tables menu's rows around it.
      {"sub-menu after entry 5",
       21,
       {{10, "1. NORMAL CURVE AREAS-z"},
        {11, kSubMenu},
        {12, "ENTER CHOICE: N OF CHI-SQUARE"},
        {16, t_line("95.0", "UPPER", "30.009")}}},
      {"the limits' tables question",
       26,
       {{1, ""},
        {10, "1. NORMAL CURVE AREAS-z"},
        {14, "5. RETURN TO CONFIDENCE LIMITS"},
        {15, "SELECT 1 THROUGH 4:"}}},
      {"the table", 27, {{1, "T TABLE"}, {23, std::string("                   ") + kPause}}},
      // Entry 5 after the limits' own way out: the new accuracy, below the menu again.
      {"entry 5 from the limits",
       29,
       {{1, ""},
        {15, "SELECT 1 THROUGH 4: 5"},
        {16, t_line("99.0", "UPPER", "30.002")},
        {17, t_line("99.0", "LOWER", "10.002")},
        {18, chi_line("99.0", "UPPER", "30.000")},
        {19, chi_line("99.0", "LOWER", "10.000")},
        {23, std::string("                   ") + kPause}}},
      {"sub-menu after the second entry 5", 30, {{11, kSubMenu}, {12, "ENTER CHOICE: N OF CHI-SQUARE"}}},
      {"main menu at the end", 31, {{1, ""}, {7, "                             3. CONFIDENCE LIMITS"}}},
  };
  for (const Checkpoint& c : checkpoints) {
    StatHarness h;
    play(h, kRoundTrip, c.steps);
    EXPECT_FALSE(h.run(stats::run_statanal)) << c.name;
    for (const auto& [row, text] : c.rows) EXPECT_ROW(h, row, text) << c.name;
  }

  // The whole round trip ends with the quit of the main menu, every key taken.
  StatHarness h;
  play(h, kRoundTrip, kRoundTrip.size());
  EXPECT_TRUE(h.run(stats::run_statanal));
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_EQ(h.commands.loads(), 1);
}

// Entry 4 of tables that the limits asked for leaves for the main menu, not the sub-menu.
TEST(DevelopmentFlow, TablesEntryFourFromTheLimitsGoesToTheMainMenu) {
  StatHarness h;
  const Script script = {"2", "k", "BOLT", "3", "10", "20", "30", "k", "Y", "1", "Y", "k", ".025", "Y", "4"};
  play(h, script, script.size());
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_ROW(h, 12, "                             8. QUIT");
  EXPECT_EQ(h.text_at(15, 30, 30), "ENTER CHOICE 1 THROUGH 8:<1>  ");
}

}  // namespace
