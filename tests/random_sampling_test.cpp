// Random numbers for sampling: the generator, the screen table with its pages, the
// printed table, the restarts of the questions and the printer failing.
#include "stats/random_sampling.h"

#include <gtest/gtest.h>

#include "frontend/console/number_format.h"
#include "stat_dialogue.h"

using testing_support::StatHarness;

namespace {

// Sample line of the screen table for one sample of a lot of 100.
std::string lot_100_row(const char* sample, const char* figure) {
  // The sample text must be three characters and the figure four, so that the figure starts at
  // column 21, where the paging test reads it.
  return std::string("    SAMPLE ") + sample + "IS #  " + figure + "    OUT OF LOT OF 100";
}

// A fresh source has to start with the same values each time. The table tests below depend on it,
// since their expected figures are these values scaled by the lot.
TEST(RandomSource, SequenceFromProgramStart) {
  // For a lot of 100 the first five values give 97, 20, 52, 13 and 87, and the next three give 2,
  // 48 and 95.
  const double expected[] = {0.96862006, 0.20171141, 0.51951597, 0.13224066,
                             0.87418812, 0.02461757, 0.47558708, 0.95135257};
  stats::RandomSource source;
  for (double value : expected) {
    const double u = source.next();
    // The expected values are written to eight decimals, so the tolerance is half a unit of the
    // last one.
    EXPECT_NEAR(u, value, 5e-9);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    // 31 significant bits: u times 2^31 is a whole number.
    EXPECT_EQ(u * 2147483648.0, static_cast<double>(static_cast<uint32_t>(u * 2147483648.0)));
  }
}

// One harness serves both runs, because the second table is expected to start at the sixth value
// of the sequence, 0.02461757, which shows as 2 of 100.
TEST(RandomSampling, FirstTablesOfARunToTheCharacter) {
  StatHarness h;
  h.answer({"BOLTS", "5", "100", "Y"});
  // This key releases the pause under the table. Without it the run would stop there and not
  // return to the main menu.
  h.type("k");
  ASSERT_EQ(h.run_module(stats::run_random_sampling), frontend::Next::kMainMenu);
  EXPECT_ROW(h, 2, "    ENTER NAME OF ITEM SAMPLED: BOLTS");
  EXPECT_ROW(h, 3, "    HOW MANY SAMPLES DO YOU NEED? (IN WHOLE NUMBERS):5");
  EXPECT_ROW(h, 4, "    WHAT IS THE SAMPLE SIZE? (IN WHOLE NUMBERS):? 100");
  EXPECT_ROW(h, 5, "    DO YOU WANT A PRINTOUT OF RANDOM NUMBER TABLE FOR THE SAMPLES? Y/N: Y");
  EXPECT_ROW(h, 7, "     RANDOM NUMBER TABLE FOR SAMPLING OF BOLTS");
  EXPECT_ROW(h, 8, "");
  // Figures are rounded to the nearest whole number, not cut: 0.96862006 x 100 = 96.86 shows as
  // 97, while 0.13224066 x 100 = 13.22 shows as 13.
  const char* figures[] = {"  97", "  20", "  52", "  13", "  87"};
  const char* samples[] = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "};
  for (int i = 0; i < 5; ++i) EXPECT_ROW(h, 9 + i, lot_100_row(samples[i], figures[i]));
  EXPECT_ROW(h, 14, "");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  EXPECT_EQ(h.printed(),
            " RANDOM NUMBER TABLE FOR SAMPLING OF BOLTS\r\n"
            "    SAMPLE   IS #   OUT OF LOT OF\r\n"
            "       1      97     100\r\n"
            "       2      20     100\r\n"
            "       3      52     100\r\n"
            "       4      13     100\r\n"
            "       5      87     100\r\n");

  // A second table in the same run goes on with the same sequence.
  h.answer({"NUTS", "3", "100", "N"});
  h.type("k");
  ASSERT_EQ(h.run_module(stats::run_random_sampling), frontend::Next::kMainMenu);
  EXPECT_ROW(h, 7, "     RANDOM NUMBER TABLE FOR SAMPLING OF NUTS");
  EXPECT_ROW(h, 9, lot_100_row(" 1 ", "   2"));
  EXPECT_ROW(h, 10, lot_100_row(" 2 ", "  48"));
  EXPECT_ROW(h, 11, lot_100_row(" 3 ", "  95"));
  EXPECT_EQ(h.printed().find("NUTS"), std::string::npos);
}

// Both counts are kept as typed text, so that blank and non-numeric answers can be tried as well
// as numbers.
struct CountCase {
  const char* samples;
  const char* lot;
  int lines;  // -1: the questions start again
};

// The sample count must be above zero and below the lot: 4 of 5 is accepted, 5 of 5 is not.
// Fractions are accepted, with 2.5 samples giving two lines and 1 of 1.5 giving one.
TEST(RandomSampling, CountsOutsideTheLotRestartTheQuestions) {
  const CountCase cases[] = {
      {"5", "5", -1},    {"4", "5", 4},  {"2.5", "10", 2}, {"0", "10", -1},      {"-1", "10", -1},
      {"abc", "10", -1}, {"", "10", -1}, {"1", "1.5", 1},  {"1e39", "1e39", -1}, {"3", "", -1},
  };
  for (const CountCase& c : cases) {
    StatHarness h;
    h.answer({"LOT", c.samples, c.lot, "N"});
    // The key has two uses. After a table it releases the pause; after a restart it is taken as
    // the first letter of the new item name, which is why the name row below ends in k.
    h.type("k");
    const auto next = h.run_module(stats::run_random_sampling);
    if (c.lines < 0) {
      // An empty result means that the run used up its input while still asking, so it never got
      // as far as a menu choice.
      EXPECT_FALSE(next) << c.samples << " of " << c.lot;
      // Cleared and asked again, with no message.
      EXPECT_ROW(h, 2, "    ENTER NAME OF ITEM SAMPLED: k") << c.samples << " of " << c.lot;
      EXPECT_ROW(h, 7, "");
      continue;
    }
    EXPECT_EQ(next, frontend::Next::kMainMenu) << c.samples << " of " << c.lot;
    // Sample lines start at row 9, so the last of them is on row 8 + lines. With four lines that
    // is row 12, and row 13 must be blank.
    EXPECT_EQ(h.text_at(8 + c.lines, 5, 7), "SAMPLE ") << c.samples;
    EXPECT_ROW(h, 9 + c.lines, "") << c.samples;
  }
}

// The answer is compared whole: YES and a Y followed by a blank print nothing. The capital Y is
// covered by the tests that read the printed table.
TEST(RandomSampling, OnlyYOrYPrints) {
  const char* answers[] = {"n", "N", "YES", "", "Y ", "y"};
  for (const char* answer : answers) {
    StatHarness h;
    h.answer({"LOT", "1", "10", answer});
    h.type("k");
    ASSERT_EQ(h.run_module(stats::run_random_sampling), frontend::Next::kMainMenu);
    EXPECT_EQ(!h.printed().empty(), std::string(answer) == "y") << '"' << answer << '"';
  }
}

TEST(RandomSampling, LongItemNameStartsANewPaperLine) {
  StatHarness h;
  const std::string name43(43, 'A');
  const std::string name44(44, 'B');
  h.answer({name43, "1", "10", "Y"});
  h.type("k");
  ASSERT_TRUE(h.run_module(stats::run_random_sampling));
  // 37 + 43 characters fill the paper line exactly; its line end then adds an empty one.
  EXPECT_EQ(h.printed().substr(0, 84), " RANDOM NUMBER TABLE FOR SAMPLING OF " + name43 + "\r\n\r\n");
  // A new port drops the first run's output, so the offsets below count from the start of the
  // second printout.
  h.port = frontend::MemoryPrinterPort();
  h.answer({name44, "1", "10", "Y"});
  h.type("k");
  ASSERT_TRUE(h.run_module(stats::run_random_sampling));
  // With 44 characters the line would come to 81, so the whole name moves to the next paper line:
  // 37 + 2 + 44 + 2 = 85 bytes.
  EXPECT_EQ(h.printed().substr(0, 85), " RANDOM NUMBER TABLE FOR SAMPLING OF \r\n" + name44 + "\r\n");
}

// Rows 9 to 22 hold 14 sample lines; further samples go on a fresh page under the title,
// while the printed table runs on as one table.
TEST(RandomSampling, PagesOfFourteenSampleLines) {
  const int kSamples = 30;
  for (int page = 0; page < 3; ++page) {
    StatHarness h;
    h.answer({"PINS", std::to_string(kSamples), "100", "Y"});
    // One key for each earlier page and none for this one, so the run stops with the wanted page
    // still on the screen.
    for (int i = 0; i < page; ++i) h.type("k");
    ASSERT_FALSE(h.run_module(stats::run_random_sampling));  // waits at this page's pause
    EXPECT_ROW(h, 7, "     RANDOM NUMBER TABLE FOR SAMPLING OF PINS") << "page " << page;
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
    EXPECT_EQ(h.screen().scroll_count(), 0);

    // Printed: the heading, then one line per sample drawn so far, from sample 1 on.
    std::vector<std::string> printed;
    const std::string bytes = h.printed();
    // Only text closed by a line end is collected; anything after the last one would be left out.
    for (size_t from = 0, end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
      printed.push_back(bytes.substr(from, end - from));
    }
    // Thirty samples make pages of 1 to 14, 15 to 28 and 29 to 30.
    const int first = page * 14 + 1;
    const int last = std::min(kSamples, first + 13);
    // Two heading lines come before the samples, so 16, 30 and 32 lines are printed by the three
    // pauses. A heading repeated on a later page would break the count.
    ASSERT_EQ(printed.size(), static_cast<size_t>(2 + last)) << bytes;
    for (int k = first; k <= last; ++k) {
      const int row = 9 + k - first;
      EXPECT_EQ(h.text_at(row, 5, 7), "SAMPLE ") << "sample " << k;
      const std::string number = frontend::plain_number(k);
      EXPECT_EQ(h.text_at(row, 12, static_cast<int>(number.size())), number) << "sample " << k;
      EXPECT_TRUE(h.trimmed_row(row).ends_with("OUT OF LOT OF 100")) << h.dump();
      EXPECT_EQ(printed[static_cast<size_t>(1 + k)].substr(0, 8), frontend::format_picture("    ####", k));
      // Screen and paper must show the same drawn figure for a sample; a separate draw for the
      // printer would differ here.
      EXPECT_EQ(h.text_at(row, 21, 4), printed[static_cast<size_t>(1 + k)].substr(12, 4)) << "sample " << k;
    }
    // On the last page samples 29 and 30 take rows 9 and 10. Row 11 must be blank, which shows
    // that the page before was cleared.
    if (last - first < 13) {
      EXPECT_ROW(h, 9 + last - first + 1, "") << "page " << page;
    }
  }
}

TEST(RandomSampling, FourteenSamplesFillOnePage) {
  StatHarness h;
  h.answer({"PINS", "14", "100", "N"});
  h.type("k");
  ASSERT_EQ(h.run_module(stats::run_random_sampling), frontend::Next::kMainMenu);
  EXPECT_EQ(h.text_at(22, 5, 10), "SAMPLE  14");
  // Together with the return to the main menu, no key left over proves that a full page is not
  // followed by a second, empty one.
  EXPECT_EQ(h.terminal.keys_left(), 0u);  // one pause only, at the end
}

// A figure too wide for its four places is written in full after a percent sign. On the screen it
// then covers columns 21 to 34, where OUT OF would stand; on paper the rest of the line moves
// right instead.
TEST(RandomSampling, FiguresTooWideForTheirFieldsShowTheOverflowMark) {
  StatHarness h;
  h.answer({"WIRE", "1", "100000", "Y"});
  h.type("k");
  ASSERT_TRUE(h.run_module(stats::run_random_sampling));
  // 100000 x 0.96862006 = 96862.006 as stored in single precision.
  EXPECT_ROW(h, 9, "    SAMPLE  1 IS #  %96862.0078125 LOT OF 100000");
  EXPECT_NE(h.printed().find("       1    %96862.0078125     %100000 \r\n"), std::string::npos)
      << h.printed();
}

TEST(RandomSampling, PrinterFailureGoesToTheErrorTrapOverTheQuestions) {
  StatHarness h;
  h.port.fail_with(frontend::err::kDeviceTimeout);
  h.start_program();
  // The leading 1 picks random sampling from the statistics menu; the other answers go to its
  // questions.
  h.answer({"1", "LOT", "3", "10", "Y"});
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_TRAPPED(h, 24, 11001);
  EXPECT_ROW(h, 2, "    ENTER NAME OF ITEM SAMPLED: LOT");
  // The title is already on the screen when the printer fails, and the trap leaves it there with
  // the questions.
  EXPECT_ROW(h, 7, "     RANDOM NUMBER TABLE FOR SAMPLING OF LOT");
}

}  // namespace
