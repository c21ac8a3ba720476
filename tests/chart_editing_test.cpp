// Chart editing: the header menu, the record-number screen, the line menu, browsing and
// the adding of lines, and which records each path writes.
#include "mtm/chart_editing.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "harness.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_file.h"
#include "mtm/motion_card.h"

namespace mtm {
namespace {

using chart_fixture::answer_all;
using chart_fixture::line_answers;
using chart_fixture::record_of;
using testing_support::Harness;

using Answers = std::vector<std::string>;

Answers operator+(Answers a, const Answers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Into editing from the opening screen of choice 3, with or without the header menu.
const Answers kEditHeader = {"Y", ""};
const Answers kEditLines = {"Y", "N"};

struct EditRun : chart_fixture::ChartEntryRun {
  std::vector<uint8_t> original;

  // A chart of 12 lines, L1 to L12: N = 13.
  EditRun() {
    std::vector<ChartLine> lines;
    for (int i = 1; i <= 12; ++i) lines.push_back(chart_fixture::left_only("L" + std::to_string(i), 1));
    chart_fixture::put_chart(h.disk, "PRESS1", chart_fixture::sample_header(), lines);
    original = h.disk.bytes("PRESS1EA.DTA");
  }

  frontend::Record record(long n) { return record_of(h.disk, "PRESS1EA.DTA", n); }
  frontend::Record original_record(long n) {
    frontend::MemoryDisk before;
    before.put("X", original);
    return record_of(before, "X", n);
  }
  std::string count() { return h.disk.text("PRESS1EC.DTA"); }
  // The screen row showing `text` at its start, or 0.
  int row_starting(const std::string& text) {
    for (int row = 25; row >= 1; --row) {
      if (h.row(row).compare(0, text.size(), text) == 0) return row;
    }
    return 0;
  }
};

TEST(ChartEditingHeader, MenuBelowTheOpeningScreen) {
  EditRun r;
  EXPECT_FALSE(r.run(kEditHeader));
  // PROJECT, eight entries and the prompt ran four rows past the bottom.
  EXPECT_ROW(r.h, 14, "DO YOU WANT TO EDIT THE HEADER INFORMATION? Y/N:<Y>");
  EXPECT_ROW(r.h, 15, "PROJECT: PRESS1");
  EXPECT_EQ(r.h.text_at(16, 1, 33), " 1 GEAR HOUSING                  ");
  EXPECT_ROW(r.h, 17, " 2 4711-A");
  EXPECT_EQ(r.h.text_at(18, 1, 8), " 3 D12  ");
  EXPECT_ROW(r.h, 21, " 6 03/15/91");
  EXPECT_ROW(r.h, 22, " 7 NONE OF THE ABOVE.");
  EXPECT_ROW(r.h, 23, " 8 LEAVE EDIT ROUTINE.");
  EXPECT_EQ(r.h.row(24).substr(0, 29), "ENTER THE NUMBER YOU WANT: ? ");
}

TEST(ChartEditingHeader, RetypedFieldIsWrittenAsRecord1) {
  EditRun r;
  EXPECT_FALSE(r.run(kEditHeader + Answers{"2.5", "Y", "1", "NEW NAME", "y", "6", "1/2/92", "N"}));
  frontend::Record expected = r.original_record(1);
  put_chart_text(expected, 1, "NEW NAME");
  put_chart_text(expected, 6, "1/2/92");
  EXPECT_EQ(r.record(1), expected);
  EXPECT_EQ(r.count(), "13\r\n");
  EXPECT_ROW(r.h, 1, "PROJECT: PRESS1");
  EXPECT_ROW(r.h, 2, "ENTER RECORD NUMBER TO EDIT (PRESS ENTER TO BROWSE):");
}

TEST(ChartEditingHeader, NoneOfTheAboveDropsChangesAndLeaveWritesNothing) {
  EditRun none;
  EXPECT_FALSE(none.run(kEditHeader + Answers{"1", "CHANGED", "Y", "7"}));
  EXPECT_ROW(none.h, 24, "DO YOU WANT TO EDIT THE HEADER INFORMATION? Y/N:<Y>");
  EXPECT_EQ(none.h.disk.bytes("PRESS1EA.DTA"), none.original);
  // Asked again, the menu shows the stored header.
  EditRun again;
  EXPECT_FALSE(again.run(kEditHeader + Answers{"1", "CHANGED", "Y", "7", ""}));
  EXPECT_EQ(again.h.text_at(16, 1, 15), " 1 GEAR HOUSING");

  EditRun leave;
  EXPECT_TRUE(leave.run(kEditHeader + Answers{"1", "CHANGED", "Y", "8"}));
  EXPECT_EQ(leave.next, Next::kMainMenu);
  EXPECT_EQ(leave.h.disk.bytes("PRESS1EA.DTA"), leave.original);
  EXPECT_FALSE(leave.h.files.is_open(1));
  EXPECT_ROW(leave.h, 1, "");
}

TEST(ChartEditingLines, LineMenuOfARecordBeyondTheEnd) {
  EditRun r;
  EXPECT_FALSE(r.run(kEditLines + Answers{"14", "N"}));
  EXPECT_ROW(r.h, 3, "SELECTION IS BEYOND END OF FILE. THERE ARE  13  RECORDS IN THE FILE.");
  EXPECT_ROW(r.h, 4, "DO YOU WANT TO ADD RECORDS? Y/N: N");
  EXPECT_ROW(r.h, 5, " 1 L.H. DESCR:");
  EXPECT_ROW(r.h, 6, " 2 L.H.FREQ: 0");
  EXPECT_ROW(r.h, 7, " 3 L.H.MOTION:");
  EXPECT_ROW(r.h, 8, " 4 L.H.TMU:   0.0");
  EXPECT_ROW(r.h, 9, " 5 R.H.TMU   0.0");
  EXPECT_ROW(r.h, 10, " 6 R.H.MOTION");
  EXPECT_ROW(r.h, 11, " 7 R.H.FREQ: 0");
  EXPECT_ROW(r.h, 12, " 8 R.H.DESCR:");
  EXPECT_ROW(r.h, 13, " 9 NONE OF THE ABOVE.");
  EXPECT_ROW(r.h, 14, " 10 LEAVE EDIT ROUTINE.");
  EXPECT_ROW(r.h, 15, "ENTER THE NUMBER YOU WANT: ?");

  // Written, the record stands beyond N: the count does not change.
  EditRun write;
  EXPECT_FALSE(write.run(kEditLines + Answers{"14", "N", "1", "BEYOND", "N"}));
  EXPECT_EQ(decode_line(write.record(14)).left_description, "BEYOND                ");
  EXPECT_EQ(write.count(), "13\r\n");
  EXPECT_EQ(write.row_starting("DO YOU WANT TO SELECT A SPECIFIC RECORD NUMBER? Y/N:<N>"), 18);
}

TEST(ChartEditingLines, RetypedFieldsGoToTheirOwnBytes) {
  EditRun r;
  EXPECT_FALSE(
      r.run(kEditLines + Answers{"5", "7", "3.5", "Y", "5", "12.9", "y", "6", "M8B", "N", "Y", "5"}));
  frontend::Record expected = r.original_record(5);
  put_chart_frequency(expected, 13, 4);  // 3.5 to the even neighbour
  put_chart_tmu(expected, 11, 12.9f);
  put_chart_text(expected, 14, "M8B");
  EXPECT_EQ(r.record(5), expected);
  EXPECT_NE(r.row_starting(" 7 R.H.FREQ: 4"), 0) << r.h.dump();
  EXPECT_NE(r.row_starting(" 5 R.H.TMU  12.9"), 0) << r.h.dump();
  EXPECT_EQ(r.count(), "13\r\n");
  for (long n : {1, 2, 3, 4, 6, 13}) EXPECT_EQ(r.record(n), r.original_record(n)) << n;
}

TEST(ChartEditingLines, UnusedBytesOfARecordSurviveAnEdit) {
  EditRun r;
  std::vector<uint8_t> bytes = r.original;
  const size_t record3 = 2 * 197;
  for (size_t i = 187; i < 197; ++i) bytes[record3 + i] = 0xAB;  // spare bytes
  bytes[record3 + 137] = 0x7F;                                   // the byte after a frequency
  r.h.disk.put("PRESS1EA.DTA", bytes);
  EXPECT_FALSE(r.run(kEditLines + Answers{"3", "1", "RETYPED", "N"}));
  const frontend::Record now = r.record(3);
  for (size_t i = 0; i < 197; ++i) {
    if (i >= 113 && i < 135) continue;  // the left-hand description
    EXPECT_EQ(now[i], bytes[record3 + i]) << i;
  }
  EXPECT_EQ(decode_line(now).left_description, "RETYPED               ");
}

TEST(ChartEditingLines, MenuNumbersAndLeaving) {
  EditRun other;  // 2.5 selects nothing; N then writes the record as it was read
  EXPECT_FALSE(other.run(kEditLines + Answers{"3", "2.5", "N"}));
  const int asked = other.row_starting("ENTER THE NUMBER YOU WANT: ? 2.5");
  ASSERT_NE(asked, 0) << other.h.dump();
  EXPECT_ROW(other.h, asked + 1, "DO YOU WANT TO EDIT ANOTHER FIELD IN THIS RECORD? Y/N:<N> N");
  EXPECT_ROW(other.h, asked + 2, "DO YOU WANT TO SELECT A SPECIFIC RECORD NUMBER? Y/N:<N>");
  EXPECT_EQ(other.h.disk.bytes("PRESS1EA.DTA"), other.original);

  EditRun leave;  // 10 after a retyped field drops it
  EXPECT_TRUE(leave.run(kEditLines + Answers{"3", "1", "CHANGED", "Y", "10"}));
  EXPECT_EQ(leave.next, Next::kMainMenu);
  EXPECT_EQ(leave.h.disk.bytes("PRESS1EA.DTA"), leave.original);

  EditRun none;  // 9 drops the change and goes on to the next record
  EXPECT_FALSE(none.run(kEditLines + Answers{"3", "1", "CHANGED", "Y", "9", "N"}));
  EXPECT_EQ(none.h.disk.bytes("PRESS1EA.DTA"), none.original);
  EXPECT_NE(none.row_starting(" 1 L.H. DESCR:L3 "), 0) << none.h.dump();
}

TEST(ChartEditingLines, BrowsingFromRecord2PastTheEnd) {
  EditRun enter;
  EXPECT_FALSE(enter.run(kEditLines + Answers{""}));
  EXPECT_ROW(enter.h, 3, " 1 L.H. DESCR:L1");
  EditRun r;  // each record below the one before: menu, answer, next-record question
  EXPECT_FALSE(r.run(kEditLines + Answers{"", "9", "N", "9", "N"}));
  const int second = r.row_starting(" 1 L.H. DESCR:L2 ");
  const int third = r.row_starting(" 1 L.H. DESCR:L3 ");
  EXPECT_NE(second, 0) << r.h.dump();
  EXPECT_EQ(third, second + 12);

  EditRun past;
  EXPECT_FALSE(past.run(kEditLines + Answers{"13", "9", "N"}));  // record 14: empty, not added
  EXPECT_NE(past.row_starting(" 1 L.H. DESCR:L12 "), 0);
  EXPECT_EQ(past.h.trimmed_row(14), " 1 L.H. DESCR:");
  EXPECT_EQ(past.count(), "13\r\n");
}

TEST(ChartEditingAdd, TwoLinesAfterRecord13) {
  EditRun r;
  const Answers add = kEditLines + Answers{"14", "Y"};
  EXPECT_FALSE(r.run(add));
  EXPECT_ROW(r.h, 2, "PRECEDING LINE IS:");
  EXPECT_ROW(r.h, 3, "L.H. DESCR:L12                   L.H.FREQ: 1 L.H.MOTION:R10C   L.H.TMU:   1.0");
  EXPECT_ROW(r.h, 4, "R.H.TMU   0.0R.H.MOTION       R.H.FREQ: 1 R.H.DESCR:");
  EXPECT_ROW(r.h, 5, "ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.):");

  EditRun done;
  EXPECT_FALSE(done.run(add + line_answers("NEW14", "2.5", "G1A", "2", "0", "", "1", "") + Answers{""} +
                        line_answers("NEW15", "1", "RL1", "2", "3", "M", "1", "RD") + Answers{"N"}));
  EXPECT_EQ(done.count(), "15\r\n");
  const ChartLine first = decode_line(done.record(14));
  EXPECT_EQ(first.left_description, "NEW14                 ");
  EXPECT_EQ(first.left_frequency, 2);
  EXPECT_EQ(decode_line(done.record(15)).right_description, "RD                    ");
  // The second line's screen showed the first as stored; the line menu of 14 follows.
  EXPECT_NE(done.row_starting(" 1 L.H. DESCR:NEW14 "), 0) << done.h.dump();
  EXPECT_NE(done.row_starting("ENTER THE NUMBER YOU WANT: ?"), 0);
  for (long n = 1; n <= 13; ++n) EXPECT_EQ(done.record(n), done.original_record(n)) << n;
}

TEST(ChartEditingAdd, FrequencyPromptsRejectionAndInterruption) {
  EditRun prompts;
  EXPECT_FALSE(prompts.run(kEditLines + Answers{"14", "Y", "A", "1", "M", "2", "3", "N", "4"}));
  EXPECT_ROW(prompts.h, 6, "ENTER LEFT HAND FREQUENCY (YOU MUST ENTER SOMETHING FOR TMU TO REGISTER): 1");
  EXPECT_ROW(prompts.h, 11, "ENTER RIGHT HAND FREQUENCY (YOU MUST ENTER SOMETHING FOR TMU TO REGISTER): 4");

  // A rejected line is dropped: the screen shows record 13 again.
  EditRun rejected;
  EXPECT_FALSE(
      rejected.run(kEditLines + Answers{"14", "Y"} + line_answers("X", "1", "", "5", "", "", "", "", "n")));
  EXPECT_ROW(rejected.h, 3, "L.H. DESCR:L12                   L.H.FREQ: 1 L.H.MOTION:R10C   L.H.TMU:   1.0");
  EXPECT_EQ(rejected.h.disk.bytes("PRESS1EA.DTA"), rejected.original);

  // Interrupted after one confirmed line: the count already holds it.
  EditRun cut;
  EXPECT_FALSE(cut.run(kEditLines + Answers{"20", "Y"} + line_answers("NEW14", "1", "", "5", "", "", "", "") +
                       Answers{"", "NEW15"}));
  EXPECT_EQ(cut.count(), "14\r\n");
}

TEST(ChartEditingAdd, EmptyTmuAnswersTakeTheCard) {
  const MotionCard card = read_card("code,tmu,description\nG1A,2.5,grasp\nM8B,9.7,move\n", "card.csv");
  EditRun r;
  r.session.card = &card;
  EXPECT_FALSE(r.run(kEditLines + Answers{"14", "Y"} +
                     line_answers("NEW14", "1", "g1a", "", "", "M8B", "1", "") + Answers{""}));
  const ChartLine added = decode_line(r.record(14));
  EXPECT_EQ(added.left_tmu, 2.5f);
  EXPECT_EQ(added.right_tmu, 9.7f);
  EXPECT_ROW(r.h, 3, "L.H. DESCR:NEW14                 L.H.FREQ: 1 L.H.MOTION:g1a    L.H.TMU:   2.5");
}

TEST(ChartEditingAdd, AFullChartAddsNothing) {
  EditRun r;
  r.h.disk.put("PRESS1EC.DTA", std::string_view("999\r\n"));
  EXPECT_FALSE(r.run(kEditLines + Answers{"1000", "Y"}));
  EXPECT_ROW(r.h, 3, "SELECTION IS BEYOND END OF FILE. THERE ARE  999  RECORDS IN THE FILE.");
  EXPECT_ROW(r.h, 5, " 1 L.H. DESCR:");  // record 1000, empty
  EXPECT_EQ(r.count(), "999\r\n");
  EXPECT_EQ(r.h.disk.bytes("PRESS1EA.DTA"), r.original);
}

TEST(ChartEditingFailures, BadNumbersGiveErrorsAndWriteNothing) {
  EditRun negative;
  EXPECT_EQ(negative.error_of(kEditLines + Answers{"-1"}), 63);
  EditRun huge;  // a record number far beyond any chart is refused before it is read
  EXPECT_EQ(huge.error_of(kEditLines + Answers{"1E9", "N"}), 63);
  EditRun frequency;
  EXPECT_EQ(frequency.error_of(kEditLines + Answers{"3", "2", "40000"}), 6);
  for (EditRun* r : {&negative, &huge, &frequency}) {
    EXPECT_EQ(r->h.disk.bytes("PRESS1EA.DTA"), r->original);
    EXPECT_EQ(r->count(), "13\r\n");
  }
  EditRun missing;
  missing.h.disk.remove("PRESS1EC.DTA");
  EXPECT_EQ(missing.error_of(kEditLines), 53);
  EditRun empty;
  empty.h.disk.put("PRESS1EC.DTA", std::string_view(""));
  EXPECT_EQ(empty.error_of(kEditLines), 62);
  EditRun wide;  // a count the programs cannot have written
  wide.h.disk.put("PRESS1EC.DTA", std::string_view("40000\r\n"));
  EXPECT_EQ(wide.error_of(kEditLines), 6);
}

}  // namespace
}  // namespace mtm
