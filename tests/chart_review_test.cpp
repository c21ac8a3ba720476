// The chart review and printout: line TMU and limiting motion, segments, screen and printer
// pages, totals, and the way a review ends.
#include "mtm/chart_review.h"

#include <gtest/gtest.h>

#include <random>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "harness.h"

namespace mtm {
namespace {

using chart_fixture::heading;
using chart_fixture::left_only;
using chart_fixture::put_chart;
using chart_fixture::sample_header;
using testing_support::Harness;

std::string pad(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

std::vector<std::string> printed_lines(Harness& h) {
  std::vector<std::string> lines;
  const std::string bytes = h.printed();
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the printout ends with a line end";
  return lines;
}

struct ReviewRun {
  Harness h;
  MtmSession session{h.rt, "PRESS1"};
  Next next = Next::kQuit;

  // Runs choice 4 with the given keys; false when it was still waiting for a key.
  bool run(const std::string& keys) {
    h.type(keys);
    return h.run([&](frontend::Runtime&) { next = run_chart_review(session); });
  }
};

struct TimeCase {
  ChartLine line;
  float tmu;
  LimitingHand limiting;
};

TEST(ChartLineTime, FrequencyAdjustmentAndLimitingHand) {
  const TimeCase cases[] = {
      {{"", 2, "", 5, 0, "", 1, ""}, 5, LimitingHand::kNone},           // one hand: no frequency
      {{"", 1, "", 0, 7, "", 3, ""}, 7, LimitingHand::kNone},           // the right hand alone
      {{"", 2, "", 5, 10, "", 1, ""}, 10, LimitingHand::kLeft},         // a tie goes to the left
      {{"", 1, "", 4, 3, "", 2, ""}, 6, LimitingHand::kRight},          // 4 x 1 < 3 x 2
      {{"", 0, "", 2, 2, "", 0, ""}, 0, LimitingHand::kLeft},           // both frequencies 0
      {{"", 3, "", 2.5f, 4, "", -1, ""}, 7.5f, LimitingHand::kLeft},    // a negative frequency
      {{"A.", 9, "", 0, 0, "", 9, ""}, 0, LimitingHand::kNone},         // a heading line
      {{"", 3, "", 0.1f, 0.3f, "", 1, ""}, 0.3f, LimitingHand::kLeft},  // L stored as a single ties R
  };
  for (const TimeCase& c : cases) {
    const LineTime time = line_time(c.line);
    EXPECT_EQ(time.tmu, c.tmu) << c.line.left_tmu << " x " << c.line.left_frequency;
    EXPECT_EQ(time.limiting, c.limiting) << c.line.left_tmu << " x " << c.line.left_frequency;
  }
  try {
    line_time({"", 2, "", 3e38f, 1, "", 1, ""});
    FAIL() << "a product beyond the single range";
  } catch (const frontend::RunError& e) {
    EXPECT_EQ(e.code(), 6);
  }
  EXPECT_EQ(motion_cell("G1A    ", false), "G1A     |");
  EXPECT_EQ(motion_cell("G1A    ", true), "*G1A    |");
}

// A chart of two segments: A. with a one-handed line and a tie, B. with a right-hand
// limiting motion and a line of frequencies 0.
std::vector<ChartLine> two_segments() {
  return {heading("A. GET PART"),
          {"REACH", 2, "R10C", 5, 0, "", 1, ""},
          {"GRASP", 2, "G1A", 5, 10, "MOVE", 1, "M8B"},
          heading("B. PLACE"),
          {"POSITION", 1, "P1SE", 4, 3, "HOLD", 2, "G5"},
          {"RELEASE", 0, "RL1", 2, 2, "", 0, "RL1"}};
}

const std::string kHeadingA = "A. GET PART           | 0 |        |   0.0|        | 0 |";
const std::string kColumnRow = "                      |   |        |      |        |   |";
const std::string kReach = "REACH                 | 2 |R10C    |   5.0|        | 1 |";
const std::string kGrasp = "GRASP                 | 2 |*G1A    |  10.0|M8B     | 1 |MOVE";
const std::string kHeadingB = "B. PLACE              | 0 |        |   0.0|        | 0 |";
const std::string kPosition = "POSITION              | 1 |P1SE    |   6.0|*G5     | 2 |HOLD";
const std::string kRelease = "RELEASE               | 0 |*RL1    |   0.0|RL1     | 0 |";
const std::string kDashedRule =
    "-----------------------------------|------|-----------------------------------";
const std::string kBar = "                                   |------|";
const std::string kTitleRow =
    "DESCRIPTION-LEFT HAND |FRQ| MOTION |  TMU | MOTION |FRQ| DESCRIPTION-RIGHT HAND";
const std::string kRuleRow =
    "----------------------|---|--------|------|--------|---|-----------------------";

TEST(ChartReviewScreen, HeaderLinesAndTheFirstSegmentClosing) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), two_segments());
  EXPECT_FALSE(r.run("N\r"));  // waits at the segment closing
  Harness& h = r.h;
  EXPECT_ROW(h, 2, "         MTM ELEMENT ANALYSIS FOR PRESS1");
  EXPECT_EQ(h.text_at(3, 1, 59), "PART: " + pad("GEAR HOUSING", 30) + "     PART #: " + pad("4711-A", 10));
  EXPECT_EQ(h.text_at(4, 1, 58), "OPERATION: " + pad("ASSEMBLE COVER", 30) + "DEPARTMENT: D12  ");
  EXPECT_EQ(h.text_at(5, 1, 55), "ANALYST:" + pad("J. SMITH", 30) + "   DATE: 03/15/91");
  EXPECT_EQ(h.text_at(6, 28, 19), "* = Limiting motion");
  EXPECT_ROW(h, 7, kTitleRow);
  EXPECT_ROW(h, 8, kRuleRow);
  EXPECT_ROW(h, 9, kHeadingA);
  EXPECT_ROW(h, 10, kColumnRow);
  EXPECT_ROW(h, 11, kReach);
  EXPECT_ROW(h, 12, kGrasp);
  for (int column : {23, 27, 36, 43, 52, 56}) EXPECT_EQ(h.text_at(12, column, 1), "|") << column;
  EXPECT_ROW(h, 13, kDashedRule);
  EXPECT_ROW(h, 14, "                         SUB TOTAL |  15.0|");
  EXPECT_ROW(h, 15, kBar);
  EXPECT_ROW(h, 16, "");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
}

TEST(ChartReviewScreen, NextSegmentStartsAtRow3AndTotalsFollow) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), two_segments());
  EXPECT_FALSE(r.run("N\r "));  // waits after the totals
  Harness& h = r.h;
  EXPECT_ROW(h, 1, "");
  EXPECT_ROW(h, 2, "");
  EXPECT_ROW(h, 3, kHeadingB);
  EXPECT_ROW(h, 4, kColumnRow);
  EXPECT_ROW(h, 5, kPosition);
  EXPECT_ROW(h, 6, kRelease);
  EXPECT_ROW(h, 7, kDashedRule);
  EXPECT_ROW(h, 8, "                         SUB TOTAL |   6.0|");
  EXPECT_ROW(h, 9, kBar);
  EXPECT_ROW(h, 10, "                             TOTAL |  21.0|");
  EXPECT_ROW(h, 11, kBar);
  EXPECT_ROW(h, 12, "                       TOTAL HOURS | 0.000|");
  EXPECT_ROW(h, 13, "                     TOTAL MINUTES |  0.01|");
  EXPECT_ROW(h, 14, "                     TOTAL SECONDS |  0.76|");
  EXPECT_ROW(h, 15, kBar);
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  EXPECT_EQ(h.printed(), "");
}

TEST(ChartReviewPrintout, TwoSegmentsLineByLine) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), two_segments());
  // printout, printer pause, segment pause, totals pause, no second look
  EXPECT_TRUE(r.run("Y\r   N\r"));
  EXPECT_EQ(r.next, Next::kMainMenu);
  const std::vector<std::string> expected = {
      "",
      "             MTM ELEMENT ANALYSIS FOR PROJECT: PRESS1",
      "PART: " + pad("GEAR HOUSING", 30) + "     PART #: " + pad("4711-A", 10),
      "OPERATION: " + pad("ASSEMBLE COVER", 30) + "DEPARTMENT: D12  ",
      "ANALYST:" + pad("J. SMITH", 30) + "   DATE: 03/15/91",
      "* = Limiting motion",
      kTitleRow,
      kRuleRow,
      pad(kHeadingA, 78),
      kColumnRow,
      pad(kReach, 78),
      pad(kGrasp, 78),
      kDashedRule,
      "                         SUB TOTAL |  15.0|",
      kBar,
      pad(kHeadingB, 78),
      kColumnRow,
      pad(kPosition, 78),
      pad(kRelease, 78),
      kDashedRule,
      "                         SUB TOTAL |   6.0|",
      kBar,
      "                             TOTAL |  21.0|",
      kBar,
      "                       TOTAL HOURS | 0.000|",
      "                     TOTAL MINUTES |  0.01|",
      "                     TOTAL SECONDS |  0.76|",
      kBar,
  };
  EXPECT_EQ(printed_lines(r.h), expected);
  EXPECT_ROW(r.h, 1, "");  // cleared for the main menu
}

std::vector<ChartLine> numbered_lines(int count, float tmu) {
  std::vector<ChartLine> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(left_only("L" + std::to_string(i), tmu));
  return lines;
}

TEST(ChartReviewScreen, PageEndsAfterRow21AndTheSubTotalGoesOn) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), numbered_lines(14, 2));
  EXPECT_FALSE(r.run("N\r"));
  Harness& h = r.h;
  // The block written on rows 22 to 24 has moved up one row with its last line end.
  EXPECT_ROW(h, 1, "         MTM ELEMENT ANALYSIS FOR PRESS1");
  EXPECT_EQ(h.text_at(8, 1, 4), "L1  ");
  EXPECT_EQ(h.text_at(20, 1, 4), "L13 ");
  EXPECT_ROW(h, 21, kDashedRule);
  EXPECT_ROW(h, 22, "                         SUB TOTAL |  26.0|");
  EXPECT_ROW(h, 23, "                   =---> Press any key when ready <---=");

  ReviewRun next;
  put_chart(next.h.disk, "PRESS1", sample_header(), numbered_lines(14, 2));
  EXPECT_FALSE(next.run("N\r "));
  EXPECT_EQ(next.h.text_at(3, 1, 4), "L14 ");
  EXPECT_ROW(next.h, 5, "                         SUB TOTAL |  28.0|");
  EXPECT_ROW(next.h, 7, "                             TOTAL |  28.0|");
}

TEST(ChartReviewScreen, HeadingOnRow21EndsThePageBelowItsColumnRow) {
  std::vector<ChartLine> lines = numbered_lines(12, 1);
  lines.push_back(heading("A. FIRST"));
  lines.push_back(left_only("AFTER", 1));
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), lines);
  EXPECT_FALSE(r.run("N\r"));
  Harness& h = r.h;
  // Written on rows 21 to 25; two line ends on rows 24 and 25 moved rows 1 to 24 up twice.
  EXPECT_EQ(h.text_at(19, 1, 8), "A. FIRST");
  EXPECT_ROW(h, 20, kColumnRow);
  EXPECT_ROW(h, 21, kDashedRule);
  EXPECT_ROW(h, 22, "                         SUB TOTAL |  12.0|");
  EXPECT_ROW(h, 25, kBar);
  ReviewRun next;
  put_chart(next.h.disk, "PRESS1", sample_header(), lines);
  EXPECT_FALSE(next.run("N\r "));
  EXPECT_EQ(next.h.text_at(3, 1, 5), "AFTER");  // the heading opened no closing: it was the first
}

TEST(ChartReviewScreen, TotalsBlockThatWouldNotFitStartsAPage) {
  // Eight lines leave the screen row at 17: the block fits on rows 17 to 25.
  ReviewRun fits;
  put_chart(fits.h.disk, "PRESS1", sample_header(), numbered_lines(8, 1));
  EXPECT_FALSE(fits.run("N\r"));
  EXPECT_NE(fits.h.trimmed_row(22).find("TOTAL SECONDS |  0.29|"), std::string::npos) << fits.h.dump();
  EXPECT_NE(fits.h.trimmed_row(18).find("TOTAL |   8.0|"), std::string::npos) << fits.h.dump();

  // Nine lines leave it at 18: the page is ended first and the block stands at row 3.
  ReviewRun page;
  put_chart(page.h.disk, "PRESS1", sample_header(), numbered_lines(9, 1));
  EXPECT_FALSE(page.run("N\r"));
  EXPECT_ROW(page.h, 18, kDashedRule);
  EXPECT_ROW(page.h, 19, "                         SUB TOTAL |   9.0|");
  EXPECT_ROW(page.h, 20, kBar);
  EXPECT_EQ(page.h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  ReviewRun totals;
  put_chart(totals.h.disk, "PRESS1", sample_header(), numbered_lines(9, 1));
  EXPECT_FALSE(totals.run("N\r "));
  EXPECT_ROW(totals.h, 3, kDashedRule);
  EXPECT_ROW(totals.h, 4, "                         SUB TOTAL |   9.0|");
  EXPECT_ROW(totals.h, 6, "                             TOTAL |   9.0|");
  EXPECT_ROW(totals.h, 10, "                     TOTAL SECONDS |  0.32|");
  EXPECT_ROW(totals.h, 11, kBar);
}

TEST(ChartReviewPrintout, PageFooterAfter44LinesThenTotals) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), numbered_lines(50, 1));
  // printout, printer pause, three screen page ends, totals pause, no second look
  EXPECT_TRUE(r.run("Y\r     N\r"));
  const std::vector<std::string> lines = printed_lines(r.h);
  ASSERT_EQ(lines.size(), 76u);
  EXPECT_EQ(lines[8], pad("L1", 22) + "| 1 |R10C    |   1.0|        | 1 |" + std::string(22, ' '));
  EXPECT_EQ(lines[51].substr(0, 4), "L44 ");
  EXPECT_EQ(lines[52], std::string(59, ' ') + "PAGE  1 ");
  for (size_t i = 53; i <= 60; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[61].substr(0, 4), "L45 ");
  EXPECT_EQ(lines[66].substr(0, 4), "L50 ");
  EXPECT_EQ(lines[67], kDashedRule);
  EXPECT_EQ(lines[68], "                         SUB TOTAL |  50.0|");
  EXPECT_EQ(lines[70], "                             TOTAL |  50.0|");
  EXPECT_EQ(lines[75], kBar);
}

TEST(ChartReviewPrintout, WideFrequenciesFollowThePrinterWrap) {
  ReviewRun exact;
  put_chart(exact.h.disk, "PRESS1", sample_header(), {{"WIDE", 10, "M1", 1, 1, "RIGHT", 10, "M2"}});
  EXPECT_TRUE(exact.run("Y\r  N\r"));
  std::vector<std::string> lines = printed_lines(exact.h);
  EXPECT_EQ(lines[8], pad("WIDE", 22) + "| 10 |*M1     |  10.0|M2      | 10 |" + pad("RIGHT", 22));
  EXPECT_EQ(lines[8].size(), 80u);
  EXPECT_EQ(lines[9], "");  // the line end after the 80th character, then the row's own
  EXPECT_EQ(lines[10], kDashedRule);

  ReviewRun wider;
  put_chart(wider.h.disk, "PRESS1", sample_header(), {{"WIDE", 100, "M1", 1, 1, "RIGHT", 100, "M2"}});
  EXPECT_FALSE(wider.run("Y\r "));
  lines = printed_lines(wider.h);
  EXPECT_EQ(lines[8], pad("WIDE", 22) + "| 100 |*M1     | 100.0|M2      | 100 |");
  EXPECT_EQ(lines[9], pad("RIGHT", 22));
  // On the screen the description starts the next row, where the totals' rule then stands.
  EXPECT_ROW(wider.h, 9, pad("WIDE", 22) + "| 100 |*M1     | 100.0|M2      | 100 |");
  EXPECT_ROW(wider.h, 10, kDashedRule);
}

struct ConversionCase {
  float tmu;
  const char* total;
  const char* hours;  // nullptr: the conversion lines are left out
  const char* minutes;
  const char* seconds;
};

TEST(ChartReviewTotals, ConversionsFromTheSingleTotal) {
  const ConversionCase cases[] = {
      {1000, "1000.0", " 0.010", "  0.60", " 36.00"},
      {30000, "%30000 ", " 0.300", " 18.00", "%1080 "},     // 1079.9999999999999184 seconds
      {12.5f, "  12.5", " 0.000", "  0.01", "  0.45"},      // .0075 minutes rounds on its digits
      {99900000, "%99900000 ", nullptr, nullptr, nullptr},  // 999.00000000000008 hours
      {-50, " -50.0", "-0.001", " -0.03", " -1.80"},
  };
  for (const ConversionCase& c : cases) {
    ReviewRun r;
    put_chart(r.h.disk, "PRESS1", sample_header(), {left_only("ONLY", c.tmu)});
    EXPECT_FALSE(r.run("Y\r "));  // waits after the totals, with the printout complete
    const std::vector<std::string> lines = printed_lines(r.h);
    const std::string total_line = std::string("                             TOTAL |") + c.total + "|";
    size_t t = 0;  // a line TMU too wide for its field pushes the printed rows down
    while (t < lines.size() && lines[t] != total_line) ++t;
    ASSERT_LT(t, lines.size()) << c.tmu;
    // On the screen the block starts at row 10, under the one chart line.
    EXPECT_ROW(r.h, 13, total_line);
    if (c.hours == nullptr) {
      EXPECT_EQ(lines.size(), t + 2) << c.tmu;
      EXPECT_ROW(r.h, 15, "");
      continue;
    }
    ASSERT_EQ(lines.size(), t + 6) << c.tmu;
    EXPECT_EQ(lines[t + 2], std::string("                       TOTAL HOURS |") + c.hours + "|") << c.tmu;
    EXPECT_EQ(lines[t + 3], std::string("                     TOTAL MINUTES |") + c.minutes + "|") << c.tmu;
    EXPECT_EQ(lines[t + 4], std::string("                     TOTAL SECONDS |") + c.seconds + "|") << c.tmu;
    EXPECT_ROW(r.h, 17, std::string("                     TOTAL SECONDS |") + c.seconds + "|");
  }
}

TEST(ChartReviewEnd, SeeItAgainStartsFromZeroAndNEndsAtTheMenu) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  EXPECT_FALSE(r.run("N\r \rN\r"));  // the second review waits after its totals
  EXPECT_ROW(r.h, 13, "                             TOTAL |   7.0|");
  ReviewRun twice;
  put_chart(twice.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  EXPECT_TRUE(twice.run("N\r \rN\r N\r"));
  EXPECT_EQ(twice.next, Next::kMainMenu);
  EXPECT_FALSE(twice.h.files.is_open(1));
  EXPECT_EQ(twice.h.terminal.keys_left(), 0u);

  // The question stands on the row under the pause prompt; YES asks for a printout again.
  ReviewRun again;
  put_chart(again.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  EXPECT_FALSE(again.run("N\r YES\r"));
  EXPECT_EQ(again.h.text_at(10, 10, 32), "DO YOU WANT A PRINTOUT? Y/N:<N> ");
}

TEST(ChartReviewEnd, SeeItAgainQuestionFollowsThePause) {
  ReviewRun r;
  put_chart(r.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  EXPECT_FALSE(r.run("N\r "));
  EXPECT_ROW(r.h, 24, "DO YOU WANT TO SEE IT AGAIN? Y/N:<Y>");
}

int error_of(ReviewRun& r, const std::string& keys) {
  try {
    r.run(keys);
  } catch (const frontend::RunError& e) {
    return e.code();
  }
  return 0;
}

TEST(ChartReviewFailures, MissingOrEmptyCountAndPrinterOff) {
  ReviewRun missing;
  EXPECT_EQ(error_of(missing, "N\r"), 53);
  ReviewRun empty;
  empty.h.disk.put("PRESS1EC.DTA", std::string_view(""));
  EXPECT_EQ(error_of(empty, "N\r"), 62);
  ReviewRun off;
  put_chart(off.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  off.h.port.fail_with(24);
  EXPECT_EQ(error_of(off, "Y\r "), 24);
  // A count holding text reads 0: the header and zero totals, nothing else.
  ReviewRun text;
  put_chart(text.h.disk, "PRESS1", sample_header(), {left_only("ONLY", 7)});
  text.h.disk.put("PRESS1EC.DTA", std::string_view("ABC\r\n"));
  EXPECT_FALSE(text.run("N\r"));
  EXPECT_ROW(text.h, 12, "                             TOTAL |   0.0|");
  // A count file without its chart file: every line reads as an empty heading line.
  ReviewRun bare;
  bare.h.disk.put("PRESS1EC.DTA", std::string_view("3\r\n"));
  EXPECT_FALSE(bare.run("N\r"));
  EXPECT_ROW(bare.h, 9, "                      | 0 |        |   0.0|        | 0 |");
  EXPECT_ROW(bare.h, 10, kColumnRow);
  EXPECT_EQ(bare.h.disk.bytes("PRESS1EA.DTA").size(), 0u);  // created empty, nothing written
}

TEST(ChartReviewFailures, GarbageChartBytesGiveAReviewOrARunError) {
  std::mt19937 random(1991);
  for (int trial = 0; trial < 40; ++trial) {
    ReviewRun r;
    std::vector<uint8_t> bytes(static_cast<size_t>(kChartRecordLength) * 6 + trial);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    r.h.disk.put("PRESS1EA.DTA", bytes);
    r.h.disk.put("PRESS1EC.DTA", std::string_view("9"));
    try {
      r.run("Y\r" + std::string(20, ' ') + "N\r");
    } catch (const frontend::RunError& e) {
      EXPECT_TRUE(e.code() == 5 || e.code() == 6) << e.code();
    }
    EXPECT_EQ(r.h.disk.bytes("PRESS1EA.DTA"), bytes);  // the review never writes
  }
}

}  // namespace
}  // namespace mtm
