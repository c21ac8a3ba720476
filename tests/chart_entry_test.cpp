// Chart entry: the opening screen, the header, the line screen with the preceding line,
// the full review on request, writing and the count file, the 999-record limit.
#include "mtm/chart_entry.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "harness.h"
#include "mtm/chart_file.h"
#include "mtm/motion_card.h"

namespace mtm {
namespace {

using chart_fixture::answer_all;
using chart_fixture::line_answers;
using chart_fixture::record_of;
using testing_support::Harness;

using Answers = std::vector<std::string>;

const Answers kNewChartWithReview = {"N", "", ""};
const Answers kNewChartWithoutReview = {"N", "N", ""};
const Answers kHeader = {"GEAR HOUSING", "4711-A", "D12", "ASSEMBLE COVER", "J. SMITH", "03/15/91", ""};

Answers operator+(Answers a, const Answers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct EntryRun : chart_fixture::ChartEntryRun {
  std::string count() { return h.disk.text("PRESS1EC.DTA"); }
  size_t chart_size() { return h.disk.bytes("PRESS1EA.DTA").size(); }
};

// The three lines of the sample chart, each with "no full review" before it.
const Answers kHeadingLine = Answers{""} + line_answers("A. GET PART", "", "", "", "", "", "", "");
const Answers kReachLine =
    Answers{""} + line_answers("REACH TO BIN", "2.5", "R10C", "11.3", "0", "", "1", "");
const Answers kGraspLine = Answers{""} + line_answers("GRASP", "3.5", "G1A-LONGER", "2", "5.6", "M8B", "-2.5",
                                                      "MOVE TO FIXTURE NOW AND MORE");

TEST(ChartEntryOpening, ScreenTextsAndTheirRows) {
  EntryRun r;
  EXPECT_FALSE(r.run({}));
  const char* rows[] = {
      "IN THIS PART YOU WILL DEVELOP AN ANALYSIS ON AN OPERATION ELEMENT.",
      "YOU WILL BE ASKED FOR PART NAMES, PART NUMBERS, DEPARTMENT NUMBERS,",
      "OPERATION NAME, ANALYST'S NAME, AND THE DATE IN THAT ORDER.    ",
      "NEXT YOU WILL BE ASKED FOR DESCRIPTION - LEFT HAND, FREQUENCY, ",
      "MOTION SYMBOL, TMU FOR THE MOTION (THE PROGRAM WILL ADJUST THE TMU   ",
      "FOR FREQUENCY), ALL FOR THE LEFT HAND, AND THE SAME DATA IS    ",
      "REQUESTED FOR THE RIGHT HAND. PRESS ENTER TO PASS WITH NO DATA.",
      "",
      "THIS WILL CONTINUE UNTIL YOU ARE AT THE END OF THE ELEMENT DES-",
      "CRIPTION.  THE PROGRAM WILL AUTOMATICALLY SEPARATE THE DESCRIP-",
      "TION INTO PAGE LENGTHS, AND ELEMENT SEGMENTS,IE: A.,B. C.,ETC..",
      "",
      "PRECEDING LINE REVIEW IS AUTOMATIC,FULL REVIEW CAN BE REQUESTED.",
      "AN EDITING OPTION IS INCLUDED HERE ALSO.                      ",
      "",
  };
  EXPECT_ROW(r.h, 1, "");
  for (int i = 0; i < 15; ++i) {
    const std::string expected = rows[i];
    EXPECT_EQ(r.h.text_at(i + 2, 1, static_cast<int>(expected.size())), expected) << "row " << i + 2;
  }
  EXPECT_EQ(r.h.text_at(17, 1, 46), "DO YOU WANT TO EDIT AN EXISTING FILE? Y/N:<N> ");
  EXPECT_EQ(r.h.screen().column(), 47);
}

TEST(ChartEntryOpening, EditAnswersAndStopping) {
  EntryRun yes;  // "Y" edits the existing chart: there is none
  EXPECT_EQ(yes.error_of({"y"}), 53);
  EntryRun word;  // YES is not "Y": the review-option question follows
  EXPECT_FALSE(word.run({"YES"}));
  EXPECT_ROW(word.h, 18, "DO YOU WANT TO TURN ON THE REVIEW OPTION? Y/N:<Y>");
  EntryRun stop;
  EXPECT_TRUE(stop.run({"", "", "n"}));
  EXPECT_EQ(stop.next, Next::kProjectPrompt);
  EXPECT_TRUE(stop.h.disk.names().empty());  // no file touched
  EXPECT_FALSE(stop.h.files.is_open(1));
}

TEST(ChartEntryHeader, PromptsRejectionAndRecord1) {
  EntryRun rejected;
  EXPECT_FALSE(rejected.run(kNewChartWithReview + Answers{"A", "B", "C", "D", "E", "F", "N"}));
  EXPECT_ROW(rejected.h, 2, "PROJECT: PRESS1");
  EXPECT_ROW(rejected.h, 3, "ENTER PART NAMES (UP TO 30 CHAR.):");
  EXPECT_EQ(rejected.chart_size(), 0u);  // opened, nothing written
  EXPECT_FALSE(rejected.h.disk.exists("PRESS1EC.DTA"));

  EntryRun r;
  EXPECT_FALSE(r.run(kNewChartWithReview + Answers{"A", "B", "C", "D", "E", "F"}));
  EXPECT_ROW(r.h, 3, "ENTER PART NAMES (UP TO 30 CHAR.): A");
  EXPECT_ROW(r.h, 4, "ENTER PART NUMBER (UP TO 10 CHAR.): B");
  EXPECT_ROW(r.h, 5, "ENTER DEPARTMENT (UP TO 5 CHAR.): C");
  EXPECT_ROW(r.h, 6, "ENTER OPERATION NAME (UP TO 30 CHAR.): D");
  EXPECT_ROW(r.h, 7, "ENTER ANALYST'S NAME (UP TO 30 CHAR.): E");
  EXPECT_ROW(r.h, 8, "ENTER DATE: F");
  EXPECT_ROW(r.h, 9, "IS EVERYTHING CORRECT? Y/N:<Y>");

  EntryRun cut;  // NO accepts; a 30-character department keeps its first 5
  EXPECT_FALSE(cut.run(kNewChartWithReview +
                       Answers{"PARTS", "", std::string(30, 'D'), "OP", "ME", "12/31/1990", "NO"}));
  const frontend::Record header = record_of(cut.h.disk, "PRESS1EA.DTA", 1);
  EXPECT_EQ(std::string(header.begin() + 40, header.begin() + 45), "DDDDD");
  EXPECT_EQ(std::string(header.begin() + 30, header.begin() + 40), std::string(10, ' '));
  EXPECT_EQ(std::string(header.begin() + 105, header.begin() + 113), "12/31/19");
  EXPECT_EQ(cut.count(), "1\r\n");  // stored with the header
}

TEST(ChartEntryLines, ThreeLinesWrittenAsTyped) {
  EntryRun r;
  EXPECT_TRUE(r.run(kNewChartWithReview + kHeader + kHeadingLine + Answers{""} + kReachLine + Answers{""} +
                    kGraspLine + Answers{"N"}));
  EXPECT_EQ(r.next, Next::kMainMenu);
  EXPECT_EQ(r.h.terminal.keys_left(), 0u);
  EXPECT_EQ(r.count(), "4\r\n");
  EXPECT_EQ(r.chart_size(), 4u * 197);
  EXPECT_FALSE(r.h.files.is_open(1));
  EXPECT_ROW(r.h, 1, "");

  const ChartLine heading = decode_line(record_of(r.h.disk, "PRESS1EA.DTA", 2));
  EXPECT_TRUE(is_heading(heading));
  EXPECT_EQ(heading.left_description, "A. GET PART           ");
  const frontend::Record reach = record_of(r.h.disk, "PRESS1EA.DTA", 3);
  EXPECT_EQ(std::string(reach.begin() + 135, reach.begin() + 138), std::string("\x02\x00 ", 3));  // 2.5 -> 2
  EXPECT_EQ(decode_line(reach).left_tmu, 11.3f);
  const ChartLine grasp = decode_line(record_of(r.h.disk, "PRESS1EA.DTA", 4));
  EXPECT_EQ(grasp.left_frequency, 4);  // 3.5 -> 4
  EXPECT_EQ(grasp.right_frequency, -2);
  EXPECT_EQ(grasp.left_motion, "G1A-LON");
  EXPECT_EQ(grasp.right_motion, "M8B    ");
  EXPECT_EQ(grasp.right_tmu, 5.6f);
  EXPECT_EQ(grasp.right_description, "MOVE TO FIXTURE NOW AN");
  // The header copies stay in the line records' unused fields.
  EXPECT_EQ(decode_header(record_of(r.h.disk, "PRESS1EA.DTA", 4)).part_names,
            decode_header(reach).part_names);
}

TEST(ChartEntryLines, PrecedingLineShowsTypedValues) {
  EntryRun first;
  EXPECT_FALSE(first.run(kNewChartWithReview + kHeader));
  EXPECT_ROW(first.h, 2, "PRECEDING LINE IS:");
  EXPECT_ROW(first.h, 3, "L.H. DESCR:L.H.FREQ: 0 L.H.MOTION:L.H.TMU:   0.0");
  EXPECT_ROW(first.h, 4, "R.H.TMU   0.0R.H.MOTIONR.H.FREQ: 0 R.H.DESCR:");
  EXPECT_ROW(first.h, 5, "DO YOU WANT A FULL REVIEW? Y/N:<N>");

  EntryRun second;
  EXPECT_FALSE(second.run(kNewChartWithReview + kHeader + kReachLine + Answers{""}));
  EXPECT_ROW(second.h, 3, "L.H. DESCR:REACH TO BINL.H.FREQ: 2.5 L.H.MOTION:R10CL.H.TMU:  11.3");
  EXPECT_ROW(second.h, 4, "R.H.TMU   0.0R.H.MOTIONR.H.FREQ: 1 R.H.DESCR:");

  // A rejected line is shown as typed; a long item starts a row of its own.
  EntryRun rejected;
  EXPECT_FALSE(rejected.run(kNewChartWithoutReview + kHeader +
                            line_answers("X", "", "", "", "7", "", "", std::string(40, 'R'), "n")));
  EXPECT_ROW(rejected.h, 3, "L.H. DESCR:XL.H.FREQ: 0 L.H.MOTION:L.H.TMU:   0.0");
  EXPECT_ROW(rejected.h, 4, "R.H.TMU   7.0R.H.MOTIONR.H.FREQ: 0 R.H.DESCR:");
  EXPECT_ROW(rejected.h, 5, std::string(40, 'R'));
  EXPECT_ROW(rejected.h, 6, "ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.):");  // no review question
  EXPECT_EQ(rejected.chart_size(), 197u);
  EXPECT_EQ(rejected.count(), "1\r\n");
}

TEST(ChartEntryLines, LinePromptsInMirrorOrder) {
  EntryRun r;
  EXPECT_FALSE(r.run(kNewChartWithoutReview + kHeader + Answers{"a", "1", "b", "2", "3", "c", "4", "d"}));
  EXPECT_ROW(r.h, 5, "ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.): a");
  EXPECT_ROW(r.h, 6, "ENTER LEFT HAND FREQUENCY (YOU MUST ENTER SOMETHING TO REGISTER TMU's): 1");
  EXPECT_ROW(r.h, 7, "ENTER THE LEFT HAND MOTION SYMBOL: b");
  EXPECT_ROW(r.h, 8, "ENTER THE LEFT HAND TMU VALUE FOR FREQUENCY OF 1: 2");
  EXPECT_ROW(r.h, 9, "ENTER THE RIGHT HAND TMU VALUE FOR FREQUENCY OF 1: 3");
  EXPECT_ROW(r.h, 10, "ENTER THE RIGHT HAND MOTION SYMBOL:  c");
  EXPECT_ROW(r.h, 11, "ENTER RIGHT HAND FREQUENCY (YOU MUST ENTER SOMETHING TO REGISTER TMU's): 4");
  EXPECT_ROW(r.h, 12, "ENTER RIGHT HAND DESCRIPTION (UP TO 22 CHAR.): d");
  EXPECT_ROW(r.h, 13, "IS EVERYTHING CORRECT? Y/N:<Y>");
}

TEST(ChartEntryLines, FullReviewShowsTheLinesSoFarAndEntryGoesOn) {
  const Answers two_lines =
      kNewChartWithReview + kHeader + kHeadingLine + Answers{""} + kReachLine + Answers{""};
  EntryRun review;
  EXPECT_FALSE(review.run(two_lines + Answers{"Y"}));
  EXPECT_ROW(review.h, 2, "         MTM ELEMENT ANALYSIS FOR PRESS1");
  EXPECT_EQ(review.h.text_at(9, 1, 11), "A. GET PART");
  EXPECT_EQ(review.h.text_at(11, 1, 12), "REACH TO BIN");
  EXPECT_ROW(review.h, 15, "                             TOTAL |  11.3|");
  EXPECT_EQ(review.h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  EXPECT_EQ(review.h.printed(), "");

  EntryRun after;  // after the closing pause: the same line screen again, then more lines
  EXPECT_FALSE(after.run(two_lines + Answers{"Y", ""}));
  EXPECT_ROW(after.h, 3, "L.H. DESCR:REACH TO BINL.H.FREQ: 2.5 L.H.MOTION:R10CL.H.TMU:  11.3");
  EXPECT_ROW(after.h, 5, "DO YOU WANT A FULL REVIEW? Y/N:<N>");
  EntryRun done;
  EXPECT_TRUE(done.run(two_lines + Answers{"Y", ""} + kGraspLine + Answers{"n"}));
  EXPECT_EQ(done.count(), "4\r\n");
  EXPECT_TRUE(done.h.files.is_open(1) == false);
}

TEST(ChartEntryCount, StoredAfterEveryConfirmedLine) {
  // An old chart keeps its count until the new header is written.
  EntryRun r;
  chart_fixture::put_chart(r.h.disk, "PRESS1", chart_fixture::sample_header(),
                           {chart_fixture::left_only("OLD1", 1), chart_fixture::left_only("OLD2", 1),
                            chart_fixture::left_only("OLD3", 1), chart_fixture::left_only("OLD4", 1)});
  const std::vector<uint8_t> old_chart = r.h.disk.bytes("PRESS1EA.DTA");
  EXPECT_FALSE(r.run(kNewChartWithReview + Answers{"NEW", "", "", ""}));
  EXPECT_EQ(r.count(), "5\r\n");
  EXPECT_EQ(r.h.disk.bytes("PRESS1EA.DTA"), old_chart);

  // The key script runs out in the middle of the third line: two lines are confirmed.
  EntryRun cut;
  chart_fixture::put_chart(cut.h.disk, "PRESS1", chart_fixture::sample_header(),
                           {chart_fixture::left_only("OLD1", 1), chart_fixture::left_only("OLD2", 1),
                            chart_fixture::left_only("OLD3", 1), chart_fixture::left_only("OLD4", 1)});
  EXPECT_FALSE(cut.run(kNewChartWithReview + kHeader + kHeadingLine + Answers{""} + kReachLine +
                       Answers{"", "", "X"}));
  EXPECT_EQ(cut.count(), "3\r\n");
  EXPECT_EQ(decode_line(record_of(cut.h.disk, "PRESS1EA.DTA", 4)).left_description.substr(0, 4), "OLD3");
  ChartFiles chart(cut.h.files, "PRESS1");
  EXPECT_EQ(chart.open_existing(), 3);  // the interrupted chart opens
  chart.close();
}

TEST(ChartEntryCount, FrequencyOutOfRangeWritesNothing) {
  EntryRun r;
  EXPECT_EQ(r.error_of(kNewChartWithoutReview + kHeader + line_answers("A", "1", "", "1", "", "", "", "") +
                       Answers{""} + line_answers("B", "40000", "", "1", "", "", "", "")),
            6);
  EXPECT_EQ(r.count(), "2\r\n");
  EXPECT_EQ(r.chart_size(), 2u * 197);
  // The rejected values stay the preceding line of the run.
  EXPECT_EQ(r.session.preceding_line.left_frequency, 40000);
  EXPECT_EQ(r.session.preceding_line.left_description, "B");
}

TEST(ChartEntryCount, ANewChartOverAnOldLongerOne) {
  EntryRun r;
  std::vector<ChartLine> old_lines;
  for (int i = 0; i < 6; ++i) old_lines.push_back(chart_fixture::left_only("OLD", 1));
  chart_fixture::put_chart(r.h.disk, "PRESS1", chart_fixture::sample_header(), old_lines);
  const std::vector<uint8_t> old_chart = r.h.disk.bytes("PRESS1EA.DTA");
  EXPECT_TRUE(r.run(kNewChartWithoutReview + kHeader + line_answers("NEW", "1", "", "2", "", "", "", "") +
                    Answers{"N"}));
  EXPECT_EQ(r.count(), "2\r\n");
  const std::vector<uint8_t> now = r.h.disk.bytes("PRESS1EA.DTA");
  ASSERT_EQ(now.size(), old_chart.size());
  EXPECT_TRUE(std::equal(now.begin() + 2 * 197, now.end(), old_chart.begin() + 2 * 197));
}

TEST(ChartEntryRun, PrecedingLineCarriesIntoTheNextChart) {
  EntryRun r;
  EXPECT_TRUE(r.run(kNewChartWithoutReview + kHeader +
                    line_answers("LAST", "2.5", "M", "1", "2", "N", "3", "RD") + Answers{"N"}));
  EXPECT_FALSE(r.run(kNewChartWithoutReview + kHeader));
  EXPECT_ROW(r.h, 3, "L.H. DESCR:LASTL.H.FREQ: 2.5 L.H.MOTION:ML.H.TMU:   1.0");
  EXPECT_ROW(r.h, 4, "R.H.TMU   2.0R.H.MOTIONNR.H.FREQ: 3 R.H.DESCR:RD");
}

TEST(ChartEntryRun, Record999EndsEntryWhateverTheAnswer) {
  Answers answers = kNewChartWithoutReview + kHeader;
  for (int i = 0; i < 998; ++i) {
    answers = answers + line_answers("L" + std::to_string(i), "1", "R10C", "1", "", "", "", "") + Answers{""};
  }
  EntryRun r;
  EXPECT_TRUE(r.run(answers));
  EXPECT_EQ(r.next, Next::kMainMenu);
  EXPECT_EQ(r.h.terminal.keys_left(), 0u);
  EXPECT_EQ(r.count(), "999\r\n");
  EXPECT_EQ(r.chart_size(), 999u * 197);
}

// A data card of invented values for the TMU prompts.
const MotionCard& entry_card() {
  static const MotionCard card = read_card(
      "code,tmu,description\nR10C,12.9,reach\nG1A,2,grasp\nM8B,9.7,move\nRL1,0,release\n", "card.csv");
  return card;
}

TEST(ChartEntryCard, EmptyTmuAnswersTakeTheCardsValueOfTheSameHand) {
  struct Case {
    const char* what;
    Answers line;
    float left_tmu;
    float right_tmu;
  } cases[] = {
      {"both hands from the card", line_answers("A", "1", "R10C", "", "", "M8B", "1", ""), 12.9f, 9.7f},
      {"typed values kept, a typed 0 too", line_answers("A", "1", "r10c", "0", "3", "m8b", "1", ""), 0, 3},
      {"blanks are empty; codes not listed", line_answers("A", "1", "XYZ", " ", "", "", "1", ""), 0, 0},
      {"right hand after its symbol", line_answers("A", "1", "", "", "", "G1A", "1", ""), 0, 2},
      {"the card's 0 is a value", line_answers("A", "1", "G1A", "5", "", "RL1", "1", ""), 5, 0},
  };
  for (const Case& c : cases) {
    EntryRun r;
    r.session.card = &entry_card();
    EXPECT_TRUE(r.run(kNewChartWithoutReview + kHeader + c.line + Answers{"N"})) << c.what;
    const ChartLine line = decode_line(record_of(r.h.disk, "PRESS1EA.DTA", 2));
    EXPECT_EQ(line.left_tmu, c.left_tmu) << c.what;
    EXPECT_EQ(line.right_tmu, c.right_tmu) << c.what;
  }
}

TEST(ChartEntryCard, ScreensAsWithoutTheCardButThePrecedingLinesValues) {
  const Answers line =
      kNewChartWithoutReview + kHeader + line_answers("A", "1", "R10C", "", "", "M8B", "1", "");
  EntryRun plain;
  EntryRun carded;
  carded.session.card = &entry_card();
  EXPECT_FALSE(plain.run(line));  // at the confirmation: every prompt and echo on the screen
  EXPECT_FALSE(carded.run(line));
  EXPECT_EQ(carded.h.dump(), plain.h.dump());
  EXPECT_ROW(carded.h, 8, "ENTER THE LEFT HAND TMU VALUE FOR FREQUENCY OF 1:");

  EntryRun next;  // the next line's screen shows the stored values
  next.session.card = &entry_card();
  EXPECT_FALSE(next.run(line + Answers{""}));
  EXPECT_ROW(next.h, 3, "L.H. DESCR:AL.H.FREQ: 1 L.H.MOTION:R10CL.H.TMU:  12.9");
  EXPECT_ROW(next.h, 4, "R.H.TMU   9.7R.H.MOTIONM8BR.H.FREQ: 1 R.H.DESCR:");
}

}  // namespace
}  // namespace mtm
