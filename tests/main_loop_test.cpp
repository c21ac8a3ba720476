// Both programs' spines driven headless: project name, menus, dispatch, error trap, quit.
#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "frontend/dialogues/error_trap.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/main_menu.h"
#include "harness.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

using testing_support::Harness;

namespace {

// Harness::run() comes back false when the queued keys run out while the program still waits for
// input, and true when the program ends by itself. The false result here therefore means the menu
// is up and waiting for a choice.
TEST(MtmanalMenu, ProjectNameThenMenuToTheCell) {
  Harness h;
  h.skip_title_screens();
  h.answer({"PRESS1"});
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  EXPECT_ROW(h, 1, "PROJECT NAME: PRESS1");
  // text_at takes row, column and length, so the blanks that pad the item to 41 cells are compared
  // as well.
  EXPECT_EQ(h.text_at(5, 30, 41), "1. GENERAL INFORMATION FILE ENTRY        ");
  EXPECT_EQ(h.text_at(11, 30, 41), "7. PC-KEY DRAW PART-WORK PLACE  SKETCHS  ");
  EXPECT_EQ(h.text_at(12, 30, 41), "8. QUIT                                  ");
  EXPECT_EQ(h.text_at(15, 30, 41), "ENTER CHOICE 1 THROUGH 8:<1>             ");
  EXPECT_EQ(h.screen().row(), 15);
  // The prompt starts in column 30 and "ENTER CHOICE 1 THROUGH 8:<1>" fills 28 cells, so the
  // cursor rests right behind it at 30 + 28 = 58.
  EXPECT_EQ(h.screen().column(), 58);
  EXPECT_EQ(h.screen().cell(5, 30).fg, 7);
  EXPECT_EQ(h.screen().cell(5, 30).bg, 1);
}

TEST(MtmanalMenu, ProjectNamePromptAndAnswerRules) {
  Harness h;
  h.skip_title_screens();
  // type() queues bare characters while answer() also presses Enter. The comma is thus still
  // visible in the unfinished line; the prompt with its blank takes 36 cells and the text 5, which
  // puts the cursor in column 42.
  h.type("AB,CD");
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  EXPECT_ROW(h, 1, "ENTER PROJECT NAME (UP TO 6 CHAR.): AB,CD");
  EXPECT_EQ(h.screen().column(), 42);
  Harness h2;
  h2.skip_title_screens();
  // Once Enter is pressed, the comma ends the answer and just "AB" becomes the project name.
  h2.answer({"AB,CD"});
  EXPECT_FALSE(h2.run(mtm::run_mtmanal));
  EXPECT_ROW(h2, 1, "PROJECT NAME: AB");
}

struct MenuCase {
  const char* answer;
  int row;  // where the screen that follows shows `text`
  const char* text;
};

TEST(MtmanalMenu, OutOfRangeAsksTheProjectNameAgain) {
  const char* project_prompt = "ENTER PROJECT NAME (UP TO 6 CHAR.):";
  // A fraction between 1 and 8 runs choice 1, so 2.5 does not run choice 2, while 8.5 is out of
  // range. A number is read from the front of the answer, which makes "3abc" choice 3. An empty
  // answer is refused although the prompt shows <1>.
  const MenuCase cases[] = {
      {"", 1, project_prompt},
      {"9", 1, project_prompt},
      {"-1", 1, project_prompt},
      {"0", 1, project_prompt},
      {"abc", 1, project_prompt},
      {"8.5", 1, project_prompt},
      {"2.5", 8, "                             1. Create Facilities Information File"},  // choice 1 runs
      {"3abc", 17, "DO YOU WANT TO EDIT AN EXISTING FILE? Y/N:<N>"},  // choice 3 waits for its answer
  };
  for (const MenuCase& c : cases) {
    Harness h;
    h.skip_title_screens();
    h.answer({"P1", c.answer});
    EXPECT_FALSE(h.run(mtm::run_mtmanal));
    EXPECT_ROW(h, c.row, c.text) << c.answer;
  }
}

TEST(MtmanalMenu, QuitEndsAtOnceAndClosesFiles) {
  Harness h;
  h.skip_title_screens();
  // The empty string answers the project name and "8" the menu. No key follows, so a quit that
  // paused first would make run() return false.
  h.answer({"", "8"});
  EXPECT_TRUE(h.run(mtm::run_mtmanal));
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_ROW(h, 1, "PROJECT NAME:");  // an empty project name is accepted as typed
}

TEST(StatanalMenu, MenuToTheCellAndRedrawOnBadChoice) {
  Harness h(stats::statanal_profile());
  h.skip_title_screens();
  // A refused choice brings this menu straight back. Row 1 stays empty because this program asks
  // for no project name.
  h.answer({"x"});
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_ROW(h, 1, "");
  EXPECT_EQ(h.text_at(8, 30, 34), "4. ``t'' TEST                     ");
  EXPECT_EQ(h.text_at(15, 30, 30), "ENTER CHOICE 1 THROUGH 8:<1>  ");
  EXPECT_EQ(h.screen().column(), 58);
  h.skip_title_screens();  // the program starts again
  h.answer({"8"});
  EXPECT_TRUE(h.run(stats::run_statanal));
}

TEST(PausePrompt, ShowsAtRow23AndTakesOneTypedAheadKey) {
  Harness h;
  // Two keys are waiting: the pause takes "a" and the silent wait takes "b", so typed-ahead input
  // is used one key at a time and not flushed.
  h.type("ab");
  frontend::pause_prompt(h.console);
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  EXPECT_EQ(h.screen().row(), 24);
  EXPECT_EQ(h.screen().column(), 1);
  EXPECT_EQ(h.terminal.keys_left(), 1u);
  frontend::silent_key_wait(h.console);
  EXPECT_EQ(h.screen().row(), 24);
  EXPECT_EQ(h.terminal.keys_left(), 0u);
}

TEST(ErrorTrap, MtmanalClearsAndReturnsToProjectPrompt) {
  Harness h;
  h.files.open(3, "X.DTA", frontend::OpenMode::kRecord, 10);
  // This key answers the pause at the end of the trap, which is called directly here and not
  // through run().
  h.type("k");
  frontend::run_error_trap(h.rt, frontend::RunError(53, 2310));
  EXPECT_ROW(h, 10, "         ERROR TYPE 53 AT ADDRESS 2310");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  EXPECT_ROW(h, 1, "");
  EXPECT_FALSE(h.files.is_open(3));  // closed, so the next module is not locked out
}

TEST(ErrorTrap, StatanalWritesOverTheModuleScreen) {
  Harness h(stats::statanal_profile());
  h.console.show_at(1, 1, "MODULE SCREEN");
  // The digits act as a ruler. The message starts in column 10 and fills 27 cells including the
  // blank after the address, so columns 1 to 9 and everything from column 37 on must survive.
  h.console.show_at(10, 1, "0123456789012345678901234567890123456789XYZ");
  h.type("k");
  frontend::run_error_trap(h.rt, frontend::RunError(11, 7));
  EXPECT_ROW(h, 1, "MODULE SCREEN");
  EXPECT_ROW(h, 10, "012345678ERROR TYPE 11 AT ADDRESS 7 6789XYZ");
}

TEST(LineEditor, EditingKeys) {
  Harness h;
  h.type("ABC");
  h.press(frontend::key::kBackspace);
  h.press(frontend::key::kLeft);
  h.type("xy");
  h.press(frontend::key::kF1);  // other keys are ignored
  // Esc throws away the whole line so far, on the screen too, which is why the answer and row 3
  // hold nothing but what is typed after it.
  h.press(frontend::key::kEsc);
  h.type("OK\r");
  h.console.locate(3, 1);
  EXPECT_EQ(h.console.prompt_text("NAME", frontend::QuestionMark::kYes), "OK");
  EXPECT_ROW(h, 3, "NAME? OK");
  EXPECT_EQ(h.screen().row(), 4);
}

TEST(LineEditor, AtMost255CharactersAndBackspaceAcrossRows) {
  Harness h;
  // The 45 characters beyond the limit are dropped, yet Enter is still taken and ends the answer.
  h.type(std::string(300, 'a') + "\r");
  h.console.locate(1, 1);
  EXPECT_EQ(h.console.prompt_line("").size(), 255u);
  // On an 80-column row, 82 characters leave two on row 11. The third Backspace has to step back
  // to column 80 of row 10, leaving 79.
  h.type(std::string(82, 'b'));
  h.press(frontend::key::kBackspace);
  h.press(frontend::key::kBackspace);
  h.press(frontend::key::kBackspace);
  h.type("\r");
  h.console.locate(10, 1);
  EXPECT_EQ(h.console.prompt_line("").size(), 79u);
  EXPECT_EQ(h.trimmed_row(10), std::string(79, 'b'));
  EXPECT_ROW(h, 11, "");
}

TEST(LineEditor, BackspaceOnRow25UnderTextModeAfterAScroll) {
  // Under code 0 row 25 stays where it is when the screen scrolls, so a character echoed
  // there is removed from row 25 even after the answer has run on and scrolled rows 1-24.
  Harness h;
  h.console.show_at(23, 1, "ABOVE");
  h.type(std::string(81, 'c'));
  // The first Backspace removes the 81st character and the second the 80th, which stands in the
  // last column of row 25.
  h.press(frontend::key::kBackspace);
  h.press(frontend::key::kBackspace);
  h.type("\r");
  h.console.locate(25, 1);
  EXPECT_EQ(h.console.prompt_line("").size(), 79u);
  EXPECT_EQ(h.row(25), std::string(79, 'c') + " ");
  EXPECT_ROW(h, 21, "ABOVE");  // two scrolls: the 80th character and Enter
  EXPECT_ROW(h, 23, "");
  EXPECT_EQ(h.screen().row(), 24);
}

TEST(LineEditor, BreakKeyEndsTheProgram) {
  Harness h;
  h.skip_title_screens();
  h.press(frontend::key::kBreak);
  // The break key leaves run() as an exception, unlike running out of keys, which is reported by
  // the return value.
  EXPECT_THROW(h.run(mtm::run_mtmanal), frontend::BreakPressed);
}

TEST(MenuSelection, WholeFractionAndOutOfRange) {
  EXPECT_EQ(frontend::menu_selection(1), 1);
  EXPECT_EQ(frontend::menu_selection(8), 8);
  // Whole numbers from 1 to 8 select themselves, a fraction between them selects 1 without
  // rounding, and 0 tells the caller that the answer is out of range.
  EXPECT_EQ(frontend::menu_selection(2.5f), 1);
  EXPECT_EQ(frontend::menu_selection(7.99f), 1);
  EXPECT_EQ(frontend::menu_selection(0.5f), 0);
  EXPECT_EQ(frontend::menu_selection(8.01f), 0);
  EXPECT_EQ(frontend::menu_selection(-1), 0);
}

}  // namespace
