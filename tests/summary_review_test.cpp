// Main-menu choice 6: the review sub-menu, the observation sheet and the element analysis
// summary on the screen and the printer.
#include "mtm/summary_review.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "harness.h"
#include "mtm/chart_file.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"

namespace mtm {
namespace {

using frontend::Record;
using testing_support::Harness;

// Puts observation and summary records on an in-memory disk, drives the review sub-menu with
// scripted answers, and compares the screen rows and the printed bytes with expected sheets. Each
// dialogue takes a printout answer first and a selection second. With printouts on, an advice page
// and its pause come before the sheet, so a test that wants to see the sheet must supply one more
// key. Most runs end waiting at a prompt on purpose, which keeps the page on the screen. The last
// test produces its summary through the main menu instead of writing it directly.
std::string pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Expected rows are built at full field width, while the screen rows are compared without trailing
// blanks, so the blanks are taken off here too.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Fills each field with a different text, so that two fields exchanged in the record or on the
// sheet show up in a comparison.
Observation sample_observation() {
  Observation o;
  o.part_name = "GEAR HOUSING";
  o.part_number = "P123";
  o.department = "ASSY";
  o.operation_name = "DRILL";
  o.operation_number = "10";
  o.date = "12/31/90";
  o.analyst = "J. SMITH";
  o.approval = "K. JONES";
  o.completions = 12;
  o.duration = "HR";
  // One letter for each category in stored order, followed by the line number 1 to 3. The sheet
  // uses another order: E, T, M and R run down the left side, with H, S, Q and K beside them.
  const char* letters[kCategoryCount] = {"E", "T", "M", "H", "S", "Q", "R", "K"};
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int p = 0; p < 3; ++p) o.categories[c][p] = letters[c] + std::to_string(p + 1);
  }
  return o;
}

void put_observation(frontend::MemoryDisk& disk, const Observation& o) {
  disk.put("POE.DTA", encode_observation(o));
}

// Writes the records and a count one higher than their number, as the summarization does. An empty
// list gives an empty record file and the count "1".
void put_summary(frontend::MemoryDisk& disk, const std::vector<ElementSummary>& elements) {
  std::vector<uint8_t> bytes;
  for (const ElementSummary& e : elements) {
    const Record r = encode_summary(e);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  disk.put("POS.DTA", bytes);
  disk.put("PSC.DTA", std::to_string(elements.size() + 1) + "\r\n");
}

// Sheet lines 3 to 22 of the sample observation; `approved` is the text before the approval name.
std::vector<std::string> sample_sheet(const std::string& approved) {
  // The spacing is deliberate. The second and third lines of TOOLS and MTRLS start one column to
  // the left of the first, while those of EQUIP. and REL.ANAL line up. The right-hand texts for
  // handling and remarks are 35 wide, the others 22.
  return {
      "                  MTM ELEMENT OBSERVATION DATA FOR P",
      "",
      "PART NAME: " + pad("GEAR HOUSING", 22) + "   PART NO.: P123        DEPARTMENT: ASSY ",
      "OPERATION: " + pad("DRILL", 22) + "   OPERATION NO.: 10     DATE: 12/31/90",
      "ANALYST: " + pad("J. SMITH", 22) + approved + pad("K. JONES", 22),
      "ACTIVITY  12 PER HR   ",
      "",
      "EQUIP.: " + pad("E1", 22) + " MTL.HNDLNG.: " + pad("H1", 35),
      std::string(8, ' ') + pad("E2", 22) + std::string(14, ' ') + pad("H2", 35),
      std::string(8, ' ') + pad("E3", 22) + std::string(14, ' ') + pad("H3", 35),
      "",
      "TOOLS:  " + pad("T1", 22) + " SAFETY: " + pad("S1", 22),
      std::string(7, ' ') + pad("T2", 22) + std::string(9, ' ') + pad("S2", 22),
      std::string(7, ' ') + pad("T3", 22) + std::string(9, ' ') + pad("S3", 22),
      "MTRLS: " + pad("M1", 22) + "  QUALITY: " + pad("Q1", 22),
      std::string(6, ' ') + pad("M2", 22) + std::string(11, ' ') + pad("Q2", 22),
      std::string(6, ' ') + pad("M3", 22) + std::string(11, ' ') + pad("Q3", 22),
      "REL.ANAL:" + pad("R1", 22) + "REMARKS: " + pad("K1", 35),
      std::string(9, ' ') + pad("R2", 22) + std::string(9, ' ') + pad("K2", 35),
      std::string(9, ' ') + pad("R3", 22) + std::string(9, ' ') + pad("K3", 35),
  };
}

// Each line ends in a carriage return and a line feed. A row that wraps on paper has to be passed
// as two lines.
std::string as_paper(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Returns the code of the run-time error, or 0 when none was raised. A 0 does not tell whether the
// review finished or was still waiting for keys.
int run_for_error(Harness& h, MtmSession& session) {
  try {
    h.run([&](frontend::Runtime&) { run_summary_review(session); });
  } catch (const frontend::RunError& e) {
    return e.code();
  }
  return 0;
}

TEST(SummaryReview, MissingOrEmptyCountFile) {
  Harness h;
  MtmSession session{h.rt, "P"};
  EXPECT_EQ(run_for_error(h, session), 53);
  EXPECT_TRUE(h.disk.exists("POE.DTA"));  // both record files are created first
  EXPECT_TRUE(h.disk.exists("POS.DTA"));
  h.disk.put("PSC.DTA", std::string_view(""));
  EXPECT_EQ(run_for_error(h, session), 62);
}

TEST(SummaryReview, SubMenuRedrawsAndLeaves) {
  Harness h;
  put_summary(h.disk, {});
  // The answers alternate between the printout question and the selection. "0" and "4" are no
  // choices, so the sub-menu is drawn again each time and asks about printouts anew. "x" answers
  // that question the third time, and the run then waits at the selection.
  h.answer({"y", "0", "", "4", "x"});
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  EXPECT_ROW(h, 4, "         DO YOU WANT PRINTOUTS? Y/N: x");  // asked again after each redraw
  EXPECT_EQ(h.text_at(6, 10, 27), "1. ELEMENT OBSERVATION DATA");
  EXPECT_EQ(h.text_at(7, 10, 27), "2. ELEMENT SUMMARIZATION   ");
  EXPECT_EQ(h.text_at(8, 10, 27), "3. MAIN MENU               ");
  EXPECT_EQ(h.screen().row(), 9);
  EXPECT_EQ(h.screen().column(), 30);
  Harness h3;
  put_summary(h3.disk, {});
  h3.answer({"", "3"});
  MtmSession session3{h3.rt, "P"};
  Next next = Next::kQuit;
  ASSERT_TRUE(h3.run([&](frontend::Runtime&) { next = run_summary_review(session3); }));
  EXPECT_EQ(next, Next::kMainMenu);  // without the pause prompt
  EXPECT_EQ(h3.terminal.keys_left(), 0u);
  EXPECT_ROW(h3, 4, "");
  EXPECT_TRUE(h3.printed().empty());
}

TEST(SummaryReview, ObservationSheetOnTheScreenAndThePrinter) {
  // The fractions are accepted as selections and do not bring the sub-menu back. This loop goes no
  // further than the advice, which the summary sheet shows as well.
  for (const char* selection : {"1", "1.5", "2.5"}) {
    SCOPED_TRACE(selection);
    Harness h;
    put_observation(h.disk, sample_observation());
    put_summary(h.disk, {});
    h.answer({"y", selection});
    MtmSession session{h.rt, "P"};
    ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
    // First the advice, under the sub-menu, and a pause; nothing printed yet.
    EXPECT_ROW(h, 10, "TURN ON PRINTER & ADJUST PAPER TO TOP OF PRINT HEAD");
    EXPECT_ROW(h, 11, "YOU CAN ADD SKETCHES TO YOUR PRINTOUT BY GOING TO");
    EXPECT_ROW(h, 12, "PC_KEY DRAW AND PRINTING YOUR DRAWINGS W/F-8.");
    EXPECT_EQ(h.text_at(23, 20, 36), frontend::kPausePrompt);
    EXPECT_TRUE(h.printed().empty());
  }
  Harness h;
  put_observation(h.disk, sample_observation());
  put_summary(h.disk, {});
  h.answer({"Y", "1"});
  // This single key ends the advice's pause. The sheet is then shown and printed, and the run
  // stops at the sheet's own pause.
  h.type(" ");
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  const std::vector<std::string> screen = sample_sheet(" APPROVED: ");
  EXPECT_ROW(h, 1, "");
  EXPECT_ROW(h, 2, "");
  // The 20 sheet lines fill rows 3 to 22, which leaves row 23 for the pause prompt.
  for (size_t i = 0; i < screen.size(); ++i) EXPECT_ROW(h, static_cast<int>(i) + 3, trimmed(screen[i]));
  EXPECT_EQ(h.text_at(23, 20, 36), frontend::kPausePrompt);
  // The paper has the same lines from the title on, with five blanks before APPROVED.
  EXPECT_EQ(h.printed(), as_paper(sample_sheet("     APPROVED: ")));
}

TEST(SummaryReview, PrintoutOnlyForYOry) {
  Harness h;
  put_observation(h.disk, sample_observation());
  put_summary(h.disk, {});
  h.answer({"YES", "1"});
  // "YES" is not taken as Y, so no advice page uses up this key. It ends the sheet's pause
  // instead, and the sub-menu comes back with its first question, which is what row 4 shows.
  h.type(" ");
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  EXPECT_ROW(h, 4, "         DO YOU WANT PRINTOUTS? Y/N:");  // the sheet was shown, no advice
  EXPECT_TRUE(h.printed().empty());
}

TEST(SummaryReview, ZeroObservationRecordShowsBlankFields) {
  Harness h;
  // No observation file is supplied. The review creates it, and the record then reads as zero
  // bytes.
  put_summary(h.disk, {});
  h.answer({"y", "1"});
  h.type(" ");
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  EXPECT_ROW(
      h, 5,
      "PART NAME: " + std::string(22, ' ') + "   PART NO.: " + std::string(5, ' ') + "       DEPARTMENT:");
  EXPECT_ROW(h, 8, "ACTIVITY  0 PER");
  const std::string paper = h.printed();
  // Zero bytes in the text fields must reach the printer as blanks, so that each field keeps its
  // width and the columns after it stay in place.
  EXPECT_EQ(paper.find('\0'), std::string::npos);
  EXPECT_NE(paper.find("\r\nACTIVITY  0 PER      \r\n"), std::string::npos);
  EXPECT_NE(paper.find("\r\nREL.ANAL:" + std::string(22, ' ') + "REMARKS: " + std::string(35, ' ') + "\r\n"),
            std::string::npos);
}

const char* const kH1 = "                      |  TMU   |LEVELED|    %    |TIME PLUS|OCC.PER|  TOTAL |";
const char* const kH2 = "  ELEMENT DESCRIPTION |REQUIRED|  TIME |ALLOWANCE|ALLOWANCE| CYCLE |TIME REQ|";
const char* const kH3 = "----------------------|--------|-------|---------|---------|-------|--------|";
// 20 + 47 + 1 makes 68 columns, the same as the table columns before the last one, so the grand
// total stands under TIME REQ.
const std::string kTotal = "               TOTAL" + std::string(47, ' ') + "|";
const std::string kClosing = std::string(67, ' ') + "|--------|";

TEST(SummaryReview, SummarySheetRowsAndTotal) {
  Harness h;
  // For the third element, 500 TMU gives .005, the 10 % allowance makes it .0055, and two
  // occurrences make .011. The total below is .000364 + .015 + .011 = .026364.
  put_summary(h.disk, {{"A. GET PART", 33.1f, 10, 1}, {"B. MOVE", 1000, 0, 1.5f}, {"C. PLACE", 500, 10, 2}});
  h.answer({"", "2"});
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  EXPECT_ROW(h, 1, "");
  EXPECT_ROW(h, 2, "");
  EXPECT_ROW(h, 3, "                  MTM ELEMENT ANALYSIS SUMMARY FOR P");
  EXPECT_ROW(h, 4, "");
  EXPECT_ROW(h, 5, kH1);
  EXPECT_ROW(h, 6, kH2);
  EXPECT_ROW(h, 7, kH3);
  EXPECT_ROW(h, 8, "A. GET PART           |    33.1|.000331|    10   |  .000364|1.00000| .000364|");
  EXPECT_ROW(h, 9, "B. MOVE               |  1000.0|.010000|     0   |  .010000|1.50000| .015000|");
  EXPECT_ROW(h, 10, "C. PLACE              |   500.0|.005000|    10   |  .005500|2.00000| .011000|");
  EXPECT_ROW(h, 11, kH3);
  EXPECT_ROW(h, 12, kTotal + " .026364|");
  EXPECT_ROW(h, 13, kClosing);
  EXPECT_EQ(h.text_at(23, 20, 36), frontend::kPausePrompt);
  EXPECT_TRUE(h.printed().empty());
}

TEST(SummaryReview, EmptySummaryAndOverflowingRows) {
  Harness h;
  put_summary(h.disk, {});
  h.answer({"", "2"});
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  // With no elements the two rulings stand directly below each other and the total is zero.
  EXPECT_ROW(h, 7, kH3);
  EXPECT_ROW(h, 8, kH3);
  EXPECT_ROW(h, 9, kTotal + " .000000|");
  EXPECT_ROW(h, 10, kClosing);

  // An hour or more does not fit: the overflow form widens the row, which wraps by items.
  Harness big;
  put_summary(big.disk, {{"X", 95000, 10, 1}});
  big.answer({"y", "2"});
  big.type(" ");
  MtmSession session2{big.rt, "P"};
  ASSERT_FALSE(big.run([&](frontend::Runtime&) { run_summary_review(session2); }));
  const std::string front = pad("X", 22) + "| 95000.0|.950000|    10   |  %1.044999957084656 |1.00000|";
  // The columns up to the allowance take 50 characters, the widened item 22 and the occurrences 8,
  // which fills the 80 columns exactly. The last item has no room left and moves as a whole to the
  // next line. The total row wraps as well, since 68 + 21 is 89.
  ASSERT_EQ(front.size(), 80u);
  EXPECT_ROW(big, 8, front);
  EXPECT_ROW(big, 9, " %1.044999957084656 |");
  EXPECT_ROW(big, 10, kH3);
  EXPECT_ROW(big, 11, kTotal);
  EXPECT_ROW(big, 12, " %1.044999957084656 |");
  EXPECT_ROW(big, 13, kClosing);
  // The paper breaks the rows at the same places as the screen, so the wrapped items are listed
  // here as lines of their own.
  EXPECT_EQ(big.printed(),
            as_paper({"                  MTM ELEMENT ANALYSIS SUMMARY FOR P", "", kH1, kH2, kH3, front,
                      " %1.044999957084656 |", kH3, kTotal, " %1.044999957084656 |", kClosing}));
}

TEST(SummaryReview, SummaryPrintoutFollowsTheScreen) {
  Harness h;
  // The second element has a name of zero bytes and zero figures. It must still get a row, with a
  // blank name, and add nothing to the total.
  put_summary(h.disk, {{"A. GET PART", 33.1f, 10, 1}, {std::string(22, '\0'), 0, 0, 0}});
  h.disk.put("PSC.DTA", std::string_view("3\r\n"));
  h.answer({"y", "2"});
  h.type(" ");
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summary_review(session); }));
  const std::string zero_row =
      std::string(22, ' ') + "|     0.0|.000000|     0   |  .000000|0.00000| .000000|";
  EXPECT_ROW(h, 9, zero_row);
  EXPECT_EQ(h.printed(),
            as_paper({"                  MTM ELEMENT ANALYSIS SUMMARY FOR P", "", kH1, kH2, kH3,
                      "A. GET PART           |    33.1|.000331|    10   |  .000364|1.00000| .000364|",
                      zero_row, kH3, kTotal + " .000364|", kClosing}));

  // The advice and its pause come first, with nothing printed yet.
  Harness advice;
  put_summary(advice.disk, {});
  advice.answer({"y", "2"});
  MtmSession session2{advice.rt, "P"};
  ASSERT_FALSE(advice.run([&](frontend::Runtime&) { run_summary_review(session2); }));
  EXPECT_ROW(advice, 10, "TURN ON PRINTER & ADJUST PAPER TO TOP OF PRINT HEAD");
  EXPECT_ROW(advice, 12, "PC_KEY DRAW AND PRINTING YOUR DRAWINGS W/F-8.");
  EXPECT_TRUE(advice.printed().empty());

  // The title block goes to the printer before the screen is cleared.
  Harness off;
  put_summary(off.disk, {});
  // The port fails at the first output after the advice's pause. The advice still being on the
  // screen afterwards proves the order of printing and clearing.
  off.port.fail_with(24);
  off.answer({"y", "2"});
  off.type(" ");
  MtmSession session3{off.rt, "P"};
  EXPECT_EQ(run_for_error(off, session3), 24);
  EXPECT_ROW(off, 10, "TURN ON PRINTER & ADJUST PAPER TO TOP OF PRINT HEAD");
}

// A line of the small chart below: the one with a name and zero figures is the heading, the one
// with a time and a frequency is its motion line.
struct ChartLineCase {
  const char* name;
  float tmu;
  int16_t frequency;
};

TEST(SummaryReview, ThroughTheMainMenuAfterASummarization) {
  Harness h;
  std::vector<uint8_t> chart;
  for (const ChartLineCase& line :
       std::initializer_list<ChartLineCase>{{"A. GET PART", 0, 0}, {"", 14.2f, 1}}) {
    Record r = blank_chart_record();
    ChartLine l;
    l.left_description = line.name;
    l.left_tmu = line.tmu;
    l.left_frequency = line.frequency;
    encode_line(r, l);
    chart.insert(chart.end(), r.begin(), r.end());
  }
  // It goes in front of the two encoded lines and makes three records, which is the count written
  // to PEC.DTA.
  chart.insert(chart.begin(), 197, ' ');  // the header record
  h.disk.put("PEA.DTA", chart);
  h.disk.put("PEC.DTA", std::string_view("3\r\n"));
  h.skip_title_screens();
  // "P" names the project, "5" and "2" lead to the summarization, and the rest answers it:
  // analysis done, 10 % allowance, one occurrence in one cycle. The blank after it ends the pause,
  // so that "6" is read by the main menu.
  h.answer({"P", "5", "2", "Y", "10", "1", "1"});
  h.type(" ");
  h.answer({"6", "", "2"});
  EXPECT_FALSE(h.run(run_mtmanal));
  EXPECT_EQ(h.disk.text("PSC.DTA"), "2\r\n");
  // 14.2 TMU is .000142, and with 10 % it is .0001562, shown as .000156. The review thus reads the
  // figures the summarization stored in the same run.
  EXPECT_ROW(h, 8, "A. GET PART           |    14.2|.000142|    10   |  .000156|1.00000| .000156|");
}

}  // namespace
}  // namespace mtm
