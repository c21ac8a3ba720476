// The facilities information file: sub-menu, entry form, review and the 141-byte record.
#include "mtm/facilities.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "harness.h"
#include "mtm/mtm_program.h"

using testing_support::Harness;

namespace {

// Fills a field with blanks on the right: "DALLAS" in 30 gets 24 of them. The text must not be
// longer than the width, because the unsigned subtraction would wrap to a huge count.
std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// A session on its own harness, so each Entry starts with a separate screen and disk. The harness
// must be declared first, since the session is built from its runtime and members are made in the
// order of declaration.
struct Entry {
  Harness h;
  mtm::MtmSession session{h.rt, "PRESS1"};
};

TEST(Facilities, EntryWritesTheRecordCutAndPadded) {
  Entry e;
  e.h.answer(
      {"1", "  DALLAS, TX", "NORTH PLANT", "12 MAIN STREET", "12/31/1990", "J. PLANNER", "(214)555-01234"});
  e.h.type(" ");  // the review's pause
  EXPECT_TRUE(e.h.run(
      [&](frontend::Runtime&) { EXPECT_EQ(mtm::run_facilities_menu(e.session), mtm::Next::kMainMenu); }));
  // An unquoted comma ends an answer and leading blanks are dropped, so "  DALLAS, TX" is stored
  // as "DALLAS". The date is cut to 8 characters and the telephone number to 13. The widths 30 +
  // 30 + 30 + 8 + 30 + 13 make the 141 bytes.
  const std::string expected = padded("DALLAS", 30) + padded("NORTH PLANT", 30) +
                               padded("12 MAIN STREET", 30) + "12/31/19" + padded("J. PLANNER", 30) +
                               "(214)555-0123";
  ASSERT_EQ(expected.size(), 141u);
  EXPECT_EQ(e.h.disk.text("PRESS1G.DTA"), expected);
  EXPECT_FALSE(e.h.files.is_open(1));
  EXPECT_ROW(e.h, 1, "");  // cleared for the main menu
}

TEST(Facilities, SubMenuScreenAndWhereEachAnswerLeads) {
  struct Case {
    const char* answer;
    bool reviews;
  };
  // Only the answer 2 leads to the review. An empty answer, a fraction and a negative number open
  // the entry form just as 1 and 3 do.
  const Case cases[] = {{"1", false}, {"2", true}, {"3", false}, {"", false}, {"2.5", false}, {"-2", false}};
  for (const Case& c : cases) {
    Entry e;
    e.h.answer({c.answer});
    // With its answers used up, the run stops at the next wait for input and returns false, which
    // leaves that screen to be examined.
    EXPECT_FALSE(e.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(e.session); }));
    if (c.reviews) {
      EXPECT_EQ(e.h.text_at(6, 27, 11), "CITY/STATE:") << c.answer;
      EXPECT_EQ(e.h.text_at(23, 20, 5), "=--->") << c.answer;
    } else {
      EXPECT_ROW(e.h, 6, "                        Enter your City and State:?") << c.answer;
      // The prompt fills columns 25 to 51 and a blank follows the question mark, so typing starts
      // in column 53.
      EXPECT_EQ(e.h.screen().column(), 53) << c.answer;
    }
  }
  // No answer at all: the run stops at the sub-menu itself.
  Entry e;
  EXPECT_FALSE(e.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(e.session); }));
  EXPECT_EQ(e.h.text_at(8, 30, 37), "1. Create Facilities Information File");
  EXPECT_EQ(e.h.text_at(10, 30, 37), "2. Review Facilities Information File");
  EXPECT_EQ(e.h.text_at(12, 30, 35), "3. Edit Facilities Information File");
  EXPECT_ROW(e.h, 14, "                             Enter 1 OR 2:<1>?");
  EXPECT_EQ(e.h.screen().column(), 48);
}

TEST(Facilities, EntryFormPromptsAndTheReviewAfterIt) {
  Entry e;
  // One answer short on purpose: the choice and five fields are given, so the form is still
  // waiting for the telephone number.
  e.h.answer({"3", "DALLAS", "NORTH PLANT", "12 MAIN STREET", "12/31/90", "J. PLANNER"});
  EXPECT_FALSE(e.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(e.session); }));
  EXPECT_ROW(e.h, 1, "");
  EXPECT_ROW(e.h, 2, "PRESS1");
  const char* prompts[] = {
      "Enter your City and State:? DALLAS",         "Enter your Facility name:? NORTH PLANT",
      "Enter your Street address:? 12 MAIN STREET", "Enter todays date:? 12/31/90",
      "Enter your planners name:? J. PLANNER",      "Enter your planners telephone number:? "};
  // The six prompts stand on every second row, from 6 to 16.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(e.h.text_at(6 + 2 * i, 25, static_cast<int>(std::string(prompts[i]).size())), prompts[i]);
  EXPECT_EQ(e.h.disk.text("PRESS1G.DTA"), "");  // nothing stored before the last answer

  Entry r;  // the same answers and a sixth: the review shows what was stored
  r.h.answer({"3", "DALLAS", "NORTH PLANT", "12 MAIN STREET", "12/31/90", "J. PLANNER", "555-0100"});
  EXPECT_FALSE(r.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(r.session); }));
  EXPECT_ROW(r.h, 2, "PRESS1");
  const char* labels[] = {"CITY/STATE:", "FACILITY:", "ADDRESS:", "DATE:", "PLANNER:", "TELEPHONE:"};
  // The values are compared at their full field width, which shows that the review prints the
  // padded fields as stored.
  const std::string values[] = {padded("DALLAS", 30), padded("NORTH PLANT", 30), padded("12 MAIN STREET", 30),
                                "12/31/90",           padded("J. PLANNER", 30),  padded("555-0100", 13)};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.h.text_at(6 + 2 * i, 27, static_cast<int>(std::string(labels[i]).size())), labels[i]);
    EXPECT_EQ(r.h.text_at(6 + 2 * i, 40, static_cast<int>(values[i].size())), values[i]);
  }
  EXPECT_EQ(r.h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  // No key was typed, so the review is still at its pause with file 1 open.
  EXPECT_TRUE(r.h.files.is_open(1));  // closed after the key
}

TEST(Facilities, ReviewBeforeAnyEntryShowsBlanksAndLeavesAnEmptyFile) {
  Harness h;
  mtm::MtmSession session{h.rt, ""};  // an empty project name: the file is G.DTA
  h.type("k");
  EXPECT_TRUE(h.run(
      [&](frontend::Runtime&) { EXPECT_EQ(mtm::run_facilities_review(session), mtm::Next::kMainMenu); }));
  EXPECT_TRUE(h.disk.exists("G.DTA"));
  EXPECT_EQ(h.disk.bytes("G.DTA").size(), 0u);
  // The first run went past the pause and left the review. This one gets no key and stops there,
  // so that the screen can be read.
  Harness w;
  mtm::MtmSession waiting{w.rt, ""};
  EXPECT_FALSE(w.run([&](frontend::Runtime&) { mtm::run_facilities_review(waiting); }));
  EXPECT_EQ(w.text_at(6, 27, 53), "CITY/STATE:" + std::string(42, ' '));
  // text_at gives a blank for such a cell, so the character code itself has to be checked to tell
  // a zero byte from a space.
  EXPECT_EQ(w.screen().cell(6, 40).ch, 0);  // the zero bytes of the empty record show as blanks
}

TEST(Facilities, AFailedWriteKeepsTheEarlierRecord) {
  Entry e;
  const std::string earlier(141, 'x');
  // A full record of one letter, so that even a partly overwritten file would differ from it.
  e.h.disk.put("PRESS1G.DTA", earlier);
  e.h.disk.fail_writes_with(61);
  e.h.answer({"1", "A", "B", "C", "D", "E", "F"});
  try {
    e.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(e.session); });
    // Reached only when the run ends without throwing; without it the test would pass although no
    // error was raised.
    ADD_FAILURE() << "no error";
  } catch (const frontend::RunError& error) {
    EXPECT_EQ(error.code(), 61);
    // The error must also carry a location from 1000 to 1999, not just the code.
    EXPECT_GE(error.location(), 1000);
    EXPECT_LT(error.location(), 2000);
  }
  EXPECT_EQ(e.h.disk.text("PRESS1G.DTA"), earlier);
}

TEST(Facilities, EgaBoxesOfTheFormAndTheReview) {
  Entry e;
  // The mode is set before the run, since the boxes are looked up as pixels. The same two points
  // are read for the form and for the review, and their different colours tell the two screens
  // apart.
  e.h.screen().set_mode(9);
  e.h.answer({"1"});
  EXPECT_FALSE(e.h.run([&](frontend::Runtime&) { mtm::run_facilities_menu(e.session); }));
  EXPECT_EQ(e.h.screen().pixel(195, 305), 1);  // the form's boxes: blue under light blue
  EXPECT_EQ(e.h.screen().pixel(300, 60), 9);
  Entry r;
  r.h.screen().set_mode(9);
  EXPECT_FALSE(r.h.run([&](frontend::Runtime&) { mtm::run_facilities_review(r.session); }));
  EXPECT_EQ(r.h.screen().pixel(195, 305), 7);  // the menu frame
  EXPECT_EQ(r.h.screen().pixel(300, 60), 3);
}

TEST(Facilities, MainMenuChoicesOneAndTwo) {
  Harness h;
  h.skip_title_screens();
  // The answers in order: the project name, main menu choice 1, sub-menu choice 1 and the six
  // fields. The review that follows the entry takes the first key, and the one opened by choice 2
  // takes the second.
  h.answer({"P1", "1", "1", "CITY", "FAC", "ADDR", "DATE", "PLAN", "TEL"});
  h.type(" ");
  h.answer({"2"});
  h.type(" ");
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  EXPECT_ROW(h, 1, "PROJECT NAME: P1");  // back at the main menu twice
  // Both keys are gone, so each of the two reviews did pause.
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  // 34 characters cover the whole first field and the start of the second, which shows that the
  // second begins at byte 30.
  EXPECT_EQ(h.disk.text("P1G.DTA").substr(0, 34), padded("CITY", 30) + "FAC ");
}

}  // namespace
