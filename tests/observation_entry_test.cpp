// Main-menu choice 5: the observation sub-menu and the observation data entry.
#include "mtm/observation_entry.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/key_waits.h"
#include "harness.h"
#include "mtm/observation_files.h"

namespace mtm {
namespace {

using testing_support::Harness;

// One answer for each header prompt, in the order asked. Several are longer than their field, one
// holds a comma and the last has words after its number, so one set of answers covers cutting, the
// comma rule and number reading. The strings live as long as this namespace-scope list, so it can
// be passed to answer() repeatedly.
const std::initializer_list<std::string> kHeaderAnswers = {"HOUSING COVER WITH A LONG NAME",
                                                           "P123",
                                                           "ASSEMBLY",
                                                           "DRILL",
                                                           "10",
                                                           "12/31/90",
                                                           "J. SMITH",
                                                           "K. JONES",
                                                           "HR,DAY",
                                                           "12 PER DAY"};

// Answers each category screen with four lines: a short part naming the category, a 40-character
// part that is too long even for the 35-character fields, an empty part, and an empty line that
// accepts the screen. The letter changes with the category, so text stored under the wrong one
// would show.
void answer_categories(Harness& h) {
  for (int c = 0; c < kCategoryCount; ++c) {
    h.answer({"C" + std::to_string(c) + "P1", std::string(40, static_cast<char>('a' + c)), "", ""});
  }
}

TEST(ObservationMenu, ScreenAndSelections) {
  struct Case {
    const char* selection;
    bool redraws;
  };
  // Empty, 0 and 4 bring the menu back. The fraction 2.5 is not refused and does not run selection
  // 2; it goes the same way as 3.
  const Case cases[] = {{"", true}, {"0", true}, {"4", true}, {"3", false}, {"2.5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    Harness h;
    h.answer({c.selection});
    MtmSession session{h.rt, "P"};
    Next next = Next::kQuit;
    // The lambda ignores its argument because the session already holds the same runtime.
    const bool returned = h.run([&](frontend::Runtime&) { next = run_observation_menu(session); });
    // Both files are there after refused selections too, so they are created by entering the menu
    // and not by choosing from it.
    EXPECT_TRUE(h.disk.exists("POE.DTA"));
    EXPECT_TRUE(h.disk.exists("POS.DTA"));
    if (c.redraws) {
      EXPECT_FALSE(returned);
      EXPECT_ROW(h, 3, "      IN THIS SECTION YOU WILL DOCUMENT YOUR OBSERVATIONS, AND SUMMARIZE");
      EXPECT_EQ(h.text_at(6, 5, 68), "OR 35 CHARACTER LENGTHS.  SO THAT YOU ARE ALLOWED FROM 66 TO 105    ");
      EXPECT_ROW(h, 9, "    AND REMARKS.  EACH CATEGORY WILL SHOW THE MAXIMUM CHARACTERS PER PART.");
      EXPECT_EQ(h.text_at(11, 10, 17), "1. OBSERVATION   ");
      EXPECT_EQ(h.text_at(12, 10, 17), "2. SUMMERIZATION ");
      EXPECT_EQ(h.text_at(13, 10, 17), "3. MAIN MENU     ");
      EXPECT_ROW(h, 15, "         MAKE SELECTION:");
      // Nine blanks and the 15 characters of "MAKE SELECTION:" end in column 24. One blank
      // follows, which puts the cursor in column 26.
      EXPECT_EQ(h.screen().column(), 26);
    } else {
      // The pause prompt, then the main menu.
      EXPECT_FALSE(returned);
      EXPECT_EQ(h.text_at(23, 20, 36), frontend::kPausePrompt);
    }
  }
}

TEST(ObservationMenu, SelectionThreeReturnsToTheMainMenuAfterThePause) {
  Harness h;
  h.answer({"3"});
  h.type(" ");
  MtmSession session{h.rt, "P"};
  // Starting from kQuit makes the later comparison meaningful, since kMainMenu can then come only
  // from the menu's own return value.
  Next next = Next::kQuit;
  ASSERT_TRUE(h.run([&](frontend::Runtime&) { next = run_observation_menu(session); }));
  EXPECT_EQ(next, Next::kMainMenu);
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_ROW(h, 23, "");  // cleared after the pause
}

TEST(ObservationEntry, HeaderScreenToTheCell) {
  Harness h;
  h.answer({"1"});
  h.answer(kHeaderAnswers);
  MtmSession session{h.rt, "PRESS1"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_observation_menu(session); }));
  EXPECT_ROW(h, 1, "");
  EXPECT_ROW(h, 2, "PROJECT: PRESS1");
  // The screen keeps the answer as typed, all 30 characters of it, although the field holds 22.
  // Cutting shows up in the stored record and not here.
  EXPECT_ROW(h, 3, "ENTER PART NAME (UP TO 22 CHAR.): HOUSING COVER WITH A LONG NAME");
  EXPECT_ROW(h, 4, "ENTER PART NUMBER (UP TO 5 CHAR.): P123");
  EXPECT_ROW(h, 5, "ENTER DEPARTMENT (UP TO 5 CHAR.): ASSEMBLY");
  EXPECT_ROW(h, 6, "ENTER OPERATION NAME (UP TO 22 CHAR.): DRILL");
  EXPECT_ROW(h, 7, "ENTER OPERATION NUMBER (UP TO 3 CHAR.): 10");
  EXPECT_ROW(h, 8, "ENTER DATE (UP TO 8 CHAR.): 12/31/90");
  EXPECT_ROW(h, 9, "ENTER ANALYST'S NAME(UP TO 22 CHAR.): J. SMITH");
  EXPECT_ROW(h, 10, "ENTER APPROVAL NAME (UP TO 22 CHAR.): K. JONES");
  EXPECT_ROW(h, 11, "ENTER ACTIVITY DURATION-HR,DAY,WK,MO,ETC.(UP TO 5 CHAR.)HR,DAY");
  EXPECT_ROW(h, 12, "ENTER ACTIVITY-# OF COMPLETIONS DURING DURATION (UP TO 6 CHAR.): 12 PER DAY");
  EXPECT_ROW(h, 13, "ARE ALL ENTRIES CORRECT? Y/N:");
}

TEST(ObservationEntry, CategoryScreensAndNothingWrittenBeforeTheEnd) {
  // The row number in this table is the category index, so the order must match the one in which
  // the screens are asked.
  const char* screens[][2] = {
      {"EQUIPMENT IN 3 PARTS:", "ENTER FURNITURE & EQUIPMENT (UP TO 22 CHAR.):"},
      {"TOOLS IN 3 PARTS:", "ENTER TOOLS (UP TO 22 CHAR.):"},
      {"MATERIALS IN 3 PARTS:", "ENTER MATERIALS (UP TO 22 CHAR.):"},
      {"MATERIAL HANDLING IN 3 PARTS:", "ENTER MATERIAL HANDLING (UP TO 35 CHAR.):"},
      {"SAFETY IN 3 PARTS:", "ENTER SAFETY (UP TO 22 CHAR.):"},
      {"QUALITY IN 3 PARTS:", "ENTER QUALITY (UP TO 22 CHAR.):"},
      {"RELATED ANALYSIS IN 3 PARTS:", "ENTER RELATED ANALYSES (UP TO 22 CHAR.):"},
      {"REMARKS IN 3 PARTS:", "ENTER REMARKS (UP TO 35 CHAR.):"},
  };
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    Harness h;
    // A recognizable old record is put in place so that any early write would be noticed at the
    // end of the loop.
    h.disk.put("POE.DTA", std::vector<uint8_t>(726, 'z'));  // the previous observation
    h.answer({"1"});
    h.answer(kHeaderAnswers);
    h.answer({"NO"});  // only N or n rejects
    // Four empty answers pass an earlier category: three parts and the acceptance, for which <Y>
    // is the default.
    for (int before = 0; before < c; ++before) h.answer({"", "", "", ""});
    const std::string first = "C" + std::to_string(c) + "P1";
    const std::string second(30, static_cast<char>('a' + c));
    h.answer({first, second, ""});
    MtmSession session{h.rt, "P"};
    ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_observation_menu(session); }));
    EXPECT_ROW(h, 1, "");
    EXPECT_ROW(h, 2, screens[c][0]);
    // The parentheses matter: they build a std::string first, whereas adding " " straight to the
    // table's pointer would not compile.
    EXPECT_ROW(h, 3, screens[c][1] + (" " + first));
    EXPECT_ROW(h, 4, screens[c][1] + (" " + second));
    EXPECT_ROW(h, 5, screens[c][1]);
    EXPECT_ROW(h, 6, "ARE ALL ENTRIES CORRECT? Y/N:<Y>");
    // The question with <Y> takes 32 cells and a blank follows, so the answer is typed from column
    // 34.
    EXPECT_EQ(h.screen().column(), 34);
    // Leaving the dialogue here keeps the previous observation.
    EXPECT_EQ(h.disk.bytes("POE.DTA"), std::vector<uint8_t>(726, 'z'));
  }
}

TEST(ObservationEntry, RejectedScreensAreAskedAgainAndTheRecordIsWritten) {
  Harness h;
  h.answer({"1"});
  // The rejected answers differ from the later ones, so any that survived the second round would
  // appear in the decoded record.
  h.answer({"WRONG", "", "", "", "", "", "", "", "", "1"});
  h.answer({"n"});  // the header again, from a cleared screen
  h.answer(kHeaderAnswers);
  h.answer({"y"});
  // Rejecting a category repeats that screen alone; the accepted header is not asked again.
  h.answer({"WRONG1", "WRONG2", "WRONG3", "N"});  // equipment again
  answer_categories(h);
  h.type(" ");  // pause prompt
  MtmSession session{h.rt, "P"};
  Next next = Next::kQuit;
  ASSERT_TRUE(h.run([&](frontend::Runtime&) { next = run_observation_menu(session); })) << h.dump();
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_EQ(next, Next::kMainMenu);
  const std::vector<uint8_t> bytes = h.disk.bytes("POE.DTA");
  ASSERT_EQ(bytes.size(), 726u);
  const Observation o = decode_observation(bytes);
  EXPECT_EQ(o.part_name, "HOUSING COVER WITH A L");
  EXPECT_EQ(o.department, "ASSEM");
  // The comma ended the typed "HR,DAY", and the remaining "HR" is padded with blanks to the five
  // characters of the field.
  EXPECT_EQ(o.duration, "HR   ");
  EXPECT_EQ(o.completions, 12.0f);
  // The four typed characters are filled up to 22 with blanks. Material handling and remarks are
  // the two categories with 35-character parts, as the next checks show.
  EXPECT_EQ(o.categories[kEquipment][0], "C0P1" + std::string(18, ' '));
  EXPECT_EQ(o.categories[kEquipment][1], std::string(22, 'a'));
  EXPECT_EQ(o.categories[kMaterialHandling][1], std::string(35, 'd'));
  EXPECT_EQ(o.categories[kRemarks][1], std::string(35, 'h'));
  EXPECT_EQ(o.categories[kRemarks][2], std::string(35, ' '));
  // Encoding the decoded record must give back the same 726 bytes, so the two functions agree on
  // the layout and no byte is lost between them.
  EXPECT_EQ(encode_observation(o), bytes);
}

TEST(ObservationEntry, CompletionsAnswers) {
  // The number has to stand at the front of the answer: "ABOUT 12" is stored as 0, the same as an
  // empty answer, while a fraction is kept.
  const std::pair<const char*, float> cases[] = {{"12", 12}, {"", 0}, {"ABOUT 12", 0}, {"2.5", 2.5f}};
  for (const auto& [typed, stored] : cases) {
    Harness h;
    // After the selection come nine empty header answers, the completions as the tenth, and an
    // empty line that accepts the header.
    h.answer({"1", "", "", "", "", "", "", "", "", "", typed, ""});
    answer_categories(h);
    h.type(" ");
    MtmSession session{h.rt, "P"};
    ASSERT_TRUE(h.run([&](frontend::Runtime&) { run_observation_menu(session); }));
    EXPECT_EQ(decode_observation(h.disk.bytes("POE.DTA")).completions, stored) << typed;
  }
}

TEST(ObservationMenu, SelectionTwoRunsTheSummarization) {
  Harness h;
  h.answer({"2"});
  MtmSession session{h.rt, "P"};
  // No pause key is queued, yet the summarization's first question is reached, so selection 2 goes
  // there directly.
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_observation_menu(session); }));
  EXPECT_ROW(h, 2, "PROJECT: P");
  EXPECT_ROW(h, 3, "HAVE YOU RUN ELEMENT ANALYSIS FOR THIS PROJECT? Y/N:<Y>");
}

}  // namespace
}  // namespace mtm
