// The introduction question and sequence of both programs, and the help texts that ship
// in share/ read as a user sees them.
#include "frontend/dialogues/introduction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/console/errors.h"
#include "harness.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

using testing_support::Harness;

namespace {

// Covers both programs: mtmanal and statanal each show a subset of these, so one set of marked
// files serves either profile.
const char* const kHelpFiles[] = {"TIRMSG.HLP",  "WTY.HLP",     "SWR.HLP",     "MTMINT.HLP",
                                  "MTMINTX.HLP", "STATINT.HLP", "TIR_INTR.TXT"};

/// Every help file as one line naming it, so that a screen shows which one was typed.
void put_marked_help_files(Harness& h) {
  for (const char* name : kHelpFiles) h.commands.put_data_file(name, std::string("TEXT OF ") + name + "\r\n");
}

/// Runs a program's introduction with an answer and `keys` further keys.
std::string screen_after(const frontend::ProgramProfile& program, const std::string& answer, int keys) {
  // The result of run is dropped on purpose: the script normally ends while the dialogue waits at
  // a pause or a question, and the screen at that point is what the caller wants.
  Harness h(program);
  put_marked_help_files(h);
  h.answer({answer});
  // Each key releases one pause, so with 2 keys the first two files are dismissed and the third is
  // on the screen.
  h.type(std::string(static_cast<size_t>(keys), 'k'));
  h.run(frontend::run_introduction);
  return h.dump();
}

// The whole answer is compared, not its first letter: "no" and "N " still show the introduction.
// So does an empty answer, which the other tests use to enter the sequence.
TEST(Introduction, OnlyNOrLowerNSkipsIt) {
  struct Case {
    const char* answer;
    bool shown;
  } const cases[] = {{"N", false}, {"n", false}, {"", true}, {"no", true}, {"Y", true}, {"N ", true}};
  for (const Case& c : cases) {
    Harness h;
    put_marked_help_files(h);
    h.answer({c.answer});
    const bool returned = h.run(frontend::run_introduction);
    EXPECT_EQ(h.text_at(10, 30, 43), "Do you want the introduction ? Y Or N:<N>? ") << c.answer;
    // A refusal returns without needing another key. Otherwise the script is used up at the pause
    // after the first file, and run reports false.
    EXPECT_EQ(returned, !c.shown) << c.answer;
    if (c.shown) {
      EXPECT_ROW(h, 11, "TEXT OF TIRMSG.HLP") << c.answer;  // on the row below the question
      EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << c.answer;
    }
  }
}

TEST(Introduction, EachProgramShowsItsFilesInOrderEachWithAPause) {
  struct Case {
    const frontend::ProgramProfile& program;
    std::vector<std::string> files;
  } const cases[] = {
      {mtm::mtmanal_profile(), {"TIRMSG.HLP", "WTY.HLP", "SWR.HLP", "MTMINT.HLP", "MTMINTX.HLP"}},
      {stats::statanal_profile(), {"TIRMSG.HLP", "WTY.HLP", "SWR.HLP", "STATINT.HLP"}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.files.size(); ++i) {
      const std::string screen = screen_after(c.program, "", static_cast<int>(i));
      EXPECT_NE(screen.find("TEXT OF " + c.files[i]), std::string::npos) << c.files[i] << "\n" << screen;
      EXPECT_NE(screen.find("=---> Press any key when ready <---="), std::string::npos) << c.files[i];
      if (i > 0) {
        // Searching backwards from position 0 makes this a prefix test on the dump, whose first
        // row begins with " 1|". The first file is exempt because it is typed below the question.
        EXPECT_EQ(screen.rfind(" 1|TEXT OF", 0), 0u) << c.files[i] << " starts at the top\n" << screen;
      }
    }
    // One key per file passes every pause, which leaves the question about the guide waiting for
    // its answer.
    const std::string question = screen_after(c.program, "", static_cast<int>(c.files.size()));
    EXPECT_NE(question.find("         DO YOU WANT TO READ TIR_INTR.TXT? Y/N: "), std::string::npos)
        << question;
    EXPECT_EQ(question.find("TEXT OF"), std::string::npos) << question;
  }
}

TEST(Introduction, TheUserGuideOnlyOnYAndPageByPage) {
  for (const char* answer : {"Y", "y"}) {
    Harness h;
    std::string guide;
    // Thirty lines do not fit on one screen, so the guide has to stop at the page prompt on row
    // 24.
    for (int i = 1; i <= 30; ++i) guide += "GUIDE LINE " + std::to_string(i) + "\r\n";
    guide += "\r\n";
    put_marked_help_files(h);
    h.commands.put_data_file("TIR_INTR.TXT", guide);
    h.answer({""});
    h.type("abcde");  // one key per help file
    h.answer({answer});
    EXPECT_FALSE(h.run(frontend::run_introduction));
    EXPECT_ROW(h, 1, "GUIDE LINE 1");
    EXPECT_ROW(h, 24, "-- More --");
    // The first run ended at the page prompt and cannot be resumed. The next run starts the
    // dialogue from its beginning, so the whole script is queued again, this time with keys to
    // finish it.
    h.answer({""});
    h.type("abcde");
    h.answer({answer});
    h.type("pq");  // the page, then the pause prompt
    EXPECT_TRUE(h.run(frontend::run_introduction));
    // The guide's empty last line falls on row 23, so the pause prompt written there covers no
    // text.
    EXPECT_ROW(h, 22, "GUIDE LINE 30");
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  }
  // Only the single letter is accepted, so "YES" declines the guide too. The dialogue then returns
  // without a further pause.
  for (const char* answer : {"", "N", "YES"}) {
    Harness h;
    put_marked_help_files(h);
    h.answer({""});
    h.type("abcde");
    h.answer({answer});
    EXPECT_TRUE(h.run(frontend::run_introduction)) << answer;
    EXPECT_EQ(h.dump().find("TEXT OF TIR_INTR.TXT"), std::string::npos) << answer;
  }
}

TEST(Introduction, AMissingHelpFileLeavesTheInterpretersMessageAndGoesOn) {
  Harness missing(stats::statanal_profile());
  missing.commands.put_data_file("TIRMSG.HLP", "MAKER\r\n");  // and no WTY.HLP
  missing.answer({""});
  missing.type("a");
  // The key passes the pause after the first file. The missing second file still gets its own
  // pause, and that is where the script runs out.
  EXPECT_FALSE(missing.run(frontend::run_introduction));
  EXPECT_ROW(missing, 1, "WTY.HLP: no such file");
  EXPECT_EQ(missing.text_at(23, 20, 36), "=---> Press any key when ready <---=");
}

TEST(Introduction, WholeProgramsGoOnToTheirFirstScreens) {
  Harness m;
  m.pass_title_screens();
  put_marked_help_files(m);
  m.answer({""});
  m.type("abcde");
  m.answer({"N"});
  EXPECT_FALSE(m.run(mtm::run_mtmanal));
  EXPECT_ROW(m, 1, "ENTER PROJECT NAME (UP TO 6 CHAR.):");

  Harness s(stats::statanal_profile());
  s.pass_title_screens();
  put_marked_help_files(s);
  s.answer({""});
  // Four keys here against five above, because statanal shows one help file fewer.
  s.type("abcd");
  s.answer({"Y"});
  // The marked guide is a single line, so there is no page prompt and one key for the closing
  // pause is enough.
  s.type("k");
  EXPECT_FALSE(s.run(stats::run_statanal));
  EXPECT_EQ(s.text_at(15, 30, 28), "ENTER CHOICE 1 THROUGH 8:<1>");
}

TEST(Introduction, AnInterpreterThatCannotBeLoadedEndsItThroughTheErrorTrap) {
  Harness m;
  m.pass_title_screens();
  m.commands.fail_loads_with(frontend::err::kOutOfMemory);
  m.answer({""});
  m.type("k");
  EXPECT_FALSE(m.run(mtm::run_mtmanal));
  EXPECT_ROW(m, 1, "ENTER PROJECT NAME (UP TO 6 CHAR.):");  // the rest of the introduction is skipped
  // A single load shows that the sequence stopped at the first failure instead of trying the
  // remaining files.
  EXPECT_EQ(m.commands.loads(), 1);

  Harness s(stats::statanal_profile());
  s.pass_title_screens();
  s.commands.fail_loads_with(frontend::err::kOutOfMemory);
  // No key follows the answer, unlike in the mtmanal case, so the error message is still on the
  // screen when the script runs out.
  s.answer({""});
  EXPECT_FALSE(s.run(stats::run_statanal));
  EXPECT_EQ(s.text_at(10, 10, 29), "ERROR TYPE 7 AT ADDRESS 18002");
}

// --- the texts in share/ ------------------------------------------------------------------

std::vector<std::string> lines_of(const std::string& name) {
  // Binary mode keeps the carriage returns as stored. One is stripped from each line end below,
  // and a stray one elsewhere fails the printable character check.
  std::ifstream in(std::filesystem::path(DESK_SOURCE_SHARE_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(HelpTexts, PlainTextWrappedTo79ColumnsAndTheHelpFilesFitTheirScreen) {
  for (const char* name : {"TIRMSG.HLP", "WTY.HLP", "SWR.HLP", "MTMINT.HLP", "MTMINTX.HLP", "STATINT.HLP",
                           "TIR_INTR.TXT", "Z.HLP", "T.HLP", "CHIS.HLP"}) {
    const std::vector<std::string> lines = lines_of(name);
    // A file that could not be opened also arrives here as an empty list, and stopping now
    // protects the later call to back().
    ASSERT_FALSE(lines.empty()) << name;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 79u) << name << " line " << i + 1;
      for (char c : lines[i]) EXPECT_TRUE(c >= 32 && c <= 126) << name << " line " << i + 1;
    }
    // getline yields no extra line for a final line break, so this holds only if the file ends
    // with a truly blank line.
    EXPECT_TRUE(lines.back().empty()) << name << " ends with an empty line under the pause prompt";
  }
  // Shown from row 1 without paging, a help file must leave row 23 to the pause prompt;
  // the maker's message starts on row 11, below the introduction question.
  EXPECT_LE(lines_of("TIRMSG.HLP").size(), 12u);
  // These start on row 1, so 22 lines end on row 22, the same row that 12 lines starting on row 11
  // reach.
  for (const char* name : {"WTY.HLP", "SWR.HLP", "MTMINT.HLP", "MTMINTX.HLP", "STATINT.HLP"}) {
    EXPECT_LE(lines_of(name).size(), 22u) << name;
  }
  // A page is the 23 rows above the prompt on row 24, so four pages need at least 92 lines.
  EXPECT_GE(lines_of("TIR_INTR.TXT").size(), 4u * 23u);  // several pages
}

}  // namespace
