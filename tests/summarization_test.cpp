// The element summarization: chart shapes to element records, the dialogue, the count file,
// what an interrupted summarization leaves, and the summary figures.
#include "mtm/summarization.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/dialogues/key_waits.h"
#include "harness.h"
#include "mtm/chart_file.h"
#include "mtm/summary_figures.h"

namespace mtm {
namespace {

using frontend::Record;
using testing_support::Harness;

ChartLine heading(const std::string& name) {
  ChartLine line;
  line.left_description = name;
  return line;
}

ChartLine motion(float left_tmu, int16_t left_frequency, float right_tmu, int16_t right_frequency) {
  ChartLine line;
  line.left_description = "MOTION";
  line.left_tmu = left_tmu;
  line.left_frequency = left_frequency;
  line.right_tmu = right_tmu;
  line.right_frequency = right_frequency;
  return line;
}

// Puts a chart of project "P" on the disk: a header record, the lines, and N = 1 + lines
// (or `count` when given).
void put_chart(frontend::MemoryDisk& disk, const std::vector<ChartLine>& lines, long count = -1) {
  std::vector<uint8_t> bytes;
  Record header = blank_chart_record();
  bytes.insert(bytes.end(), header.begin(), header.end());
  for (const ChartLine& line : lines) {
    Record r = blank_chart_record();
    encode_line(r, line);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  disk.put("PEA.DTA", bytes);
  disk.put("PEC.DTA", std::to_string(count < 0 ? static_cast<long>(lines.size()) + 1 : count) + "\r\n");
}

std::vector<ElementSummary> summary_on_disk(frontend::MemoryDisk& disk, size_t count) {
  const std::vector<uint8_t> bytes = disk.bytes("POS.DTA");
  std::vector<ElementSummary> elements;
  for (size_t k = 0; k < count && (k + 1) * 36 <= bytes.size(); ++k) {
    elements.push_back(decode_summary(
        Record(bytes.begin() + static_cast<long>(k * 36), bytes.begin() + static_cast<long>((k + 1) * 36))));
  }
  return elements;
}

struct Expected {
  std::string name;
  float tmu;
};

struct ShapeCase {
  const char* what;
  std::vector<ChartLine> lines;
  std::vector<Expected> elements;
  long count = -1;  // N when not 1 + the lines
};

std::string padded(const std::string& name) {
  return name + std::string(22 - name.size(), ' ');
}

TEST(Summarization, ChartShapes) {
  const std::string nul(22, '\0');
  const ShapeCase cases[] = {
      {"usual shape",
       {heading("A. GET PART"), motion(14.2f, 1, 0, 0), motion(5.6f, 2, 12.9f, 1), motion(0, 0, 2.0f, 3)},
       {{padded("A. GET PART"), 33.1f}}},
      {"two elements",
       {heading("A."), motion(10, 1, 0, 0), heading("B."), motion(0, 0, 4, 2), motion(3, 1, 0, 0)},
       {{padded("A."), 10}, {padded("B."), 11}}},
      {"motion lines before the first heading are dropped",
       {motion(50, 1, 0, 0), heading("A."), motion(7, 1, 0, 0)},
       {{padded("A."), 7}}},
      {"no heading asks nothing", {motion(5, 1, 0, 0), motion(6, 1, 0, 0)}, {}},
      {"no heading, all products zero", {motion(5, 0, 0, 0)}, {}},
      {"consecutive headings",
       {heading("A."), heading("B."), motion(8, 1, 0, 0)},
       {{padded("A."), 0}, {padded("B."), 8}}},
      {"a last heading after motion lines opens nothing",
       {heading("A."), motion(9, 1, 0, 0), heading("Z.")},
       {{padded("A."), 9}}},
      {"a last heading right after a heading is an element",
       {heading("A."), heading("Z.")},
       {{padded("A."), 0}, {padded("Z."), 0}}},
      {"a chart of one heading", {heading("A.")}, {{padded("A."), 0}}},
      {"ties, zero frequencies and one-hand products",
       {heading("A."), motion(10, 1, 5, 2), motion(5, 0, 0, 0), motion(0, 0, 2.5f, 4), motion(3, 2, 0, 0)},
       {{padded("A."), 26}}},
      {"an element whose motion lines add zero", {heading("A."), motion(5, 0, 5, 0)}, {{padded("A."), 0}}},
      {"records past the end of the chart file are headings with empty names",
       {heading("A."), motion(4, 1, 0, 0)},
       {{padded("A."), 4}, {nul, 0}, {nul, 0}},
       5},
      {"a count below 2 has no pass", {heading("A.")}, {}, 1},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    put_chart(h.disk, c.lines, c.count);
    h.answer({"Y", "10"});
    for (size_t k = 0; k < c.elements.size(); ++k) h.answer({"1", "1"});
    h.type(" ");  // the pause prompt
    MtmSession session{h.rt, "P"};
    Next next = Next::kQuit;
    ASSERT_TRUE(h.run([&](frontend::Runtime&) { next = run_summarization(session); })) << h.dump();
    EXPECT_EQ(h.terminal.keys_left(), 0u) << "fewer occurrence questions than elements";
    EXPECT_EQ(next, Next::kMainMenu);
    EXPECT_EQ(h.disk.text("PSC.DTA"), std::to_string(c.elements.size() + 1) + "\r\n");
    const std::vector<ElementSummary> got = summary_on_disk(h.disk, c.elements.size());
    ASSERT_EQ(got.size(), c.elements.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].name, c.elements[k].name) << k;
      EXPECT_EQ(got[k].tmu_total, c.elements[k].tmu) << k;
      EXPECT_EQ(got[k].allowance, 10) << k;
      EXPECT_EQ(got[k].occurrences_per_cycle, 1.0f) << k;
    }
  }
}

// A chart import killed once its journal was whole (the new chart's files not yet all in
// place): the summarization, the project's writer, finishes the import and sums the new
// chart, never a mixture of the two.
TEST(Summarization, AfterAnImportKilledInItsCommitSumsTheNewChart) {
  struct Killed {};
  for (int kill_at = 1; kill_at <= 8; ++kill_at) {
    SCOPED_TRACE("killed at change " + std::to_string(kill_at));
    Harness h;
    put_chart(h.disk, {heading("A. OLD"), motion(4, 1, 0, 0), motion(6, 1, 0, 0)});
    {
      frontend::FileTable files(h.disk);
      ChartFiles chart(files, "P");
      int changes = 0;
      h.disk.before_each_change([&] {
        if (++changes == kill_at) throw Killed{};
      });
      try {
        chart.replace_whole(whole_chart({}, {heading("B. NEW"), motion(7, 1, 0, 0)}));
      } catch (const Killed&) {
      }
      h.disk.before_each_change({});
    }
    h.answer({"Y", "10", "1", "1"});
    h.type(" ");  // the pause prompt
    MtmSession session{h.rt, "P"};
    ASSERT_TRUE(h.run([&](frontend::Runtime&) { run_summarization(session); })) << h.dump();
    const std::vector<ElementSummary> got = summary_on_disk(h.disk, 1);
    ASSERT_EQ(got.size(), 1u);
    const bool old_chart = got[0].name == padded("A. OLD") && got[0].tmu_total == 10;
    const bool new_chart = got[0].name == padded("B. NEW") && got[0].tmu_total == 7;
    EXPECT_TRUE(old_chart || new_chart) << got[0].name << " " << got[0].tmu_total;
    EXPECT_EQ(h.disk.text("PSC.DTA"), "2\r\n") << "one element";
    EXPECT_FALSE(h.disk.exists("PEA.JNL")) << "the import's journal finished or dropped";
  }
}

TEST(Summarization, DialogueOnTheScreen) {
  Harness h;
  put_chart(h.disk,
            {heading("A. GET PART"), motion(14.2f, 1, 0, 0), heading("B. PLACE"), motion(3, 1, 0, 0)});
  h.answer({"", "10", "3", "2", "1", "0", "", "abc", "4"});
  MtmSession session{h.rt, "P"};
  ASSERT_FALSE(h.run([&](frontend::Runtime&) { run_summarization(session); }));
  EXPECT_ROW(h, 2, "PROJECT: P");
  EXPECT_ROW(h, 3, "HAVE YOU RUN ELEMENT ANALYSIS FOR THIS PROJECT? Y/N:<Y>");
  EXPECT_ROW(h, 4, "ENTER % ALLOWED FOR PERSONAL NEEDS, UNAVOIDABLE DELAYS, FATIGUE,ETC. : 10");
  EXPECT_ROW(h, 5, "ENTER OCCURENCE PER CYCLE (OCC. THEN CYCLE) FOR A. GET PART");
  EXPECT_ROW(h, 6, "OCCURENCE: 3");
  EXPECT_ROW(h, 7, "PER CYCLE(s): 2");
  EXPECT_ROW(h, 8, "ENTER OCCURENCE PER CYCLE (OCC. THEN CYCLE) FOR B. PLACE");
  EXPECT_ROW(h, 9, "OCCURENCE: 1");
  // No number of cycles is zero: asked again on the next line until the answer is not 0.
  EXPECT_ROW(h, 10, "PER CYCLE(s): 0");
  EXPECT_ROW(h, 11, "PER CYCLE(s):");
  EXPECT_ROW(h, 12, "PER CYCLE(s): abc");
  EXPECT_ROW(h, 13, "PER CYCLE(s): 4");
  EXPECT_EQ(h.text_at(23, 20, 36), frontend::kPausePrompt);
  EXPECT_EQ(h.disk.text("PSC.DTA"), "3\r\n");
  const std::vector<ElementSummary> got = summary_on_disk(h.disk, 2);
  EXPECT_EQ(got[0].occurrences_per_cycle, 1.5f);
  EXPECT_EQ(got[1].occurrences_per_cycle, 0.25f);
}

TEST(Summarization, AllowanceRoundsHalvesToEven) {
  const std::pair<const char*, int16_t> cases[] = {
      {"15.5", 16}, {"14.5", 14}, {"12.5", 12}, {"-2.5", -2}, {"abc", 0}};
  for (const auto& [typed, stored] : cases) {
    Harness h;
    put_chart(h.disk, {heading("A."), motion(1, 1, 0, 0)});
    h.answer({"Y", typed, "1", "1"});
    h.type(" ");
    MtmSession session{h.rt, "P"};
    ASSERT_TRUE(h.run([&](frontend::Runtime&) { run_summarization(session); }));
    EXPECT_EQ(summary_on_disk(h.disk, 1).at(0).allowance, stored) << typed;
  }
}

// The earlier summary: two elements.
void put_earlier_summary(frontend::MemoryDisk& disk) {
  std::vector<uint8_t> bytes;
  for (const char* name : {"OLD ONE", "OLD TWO"}) {
    const Record r = encode_summary({name, 5, 10, 1});
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  disk.put("POS.DTA", bytes);
  disk.put("PSC.DTA", std::string_view("3\r\n"));
}

TEST(Summarization, AnInterruptedSummarizationLeavesTheEarlierOne) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    int error;  // 0: the operator stops answering
  };
  const Case cases[] = {
      {"keys run out at the second element", {"Y", "10", "1", "1", "2"}, 0},
      {"allowance overflows a 16-bit integer", {"Y", "40000"}, 6},
      {"occurrences per cycle overflow", {"Y", "10", "1e38", "1e-38"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    put_chart(h.disk, {heading("A."), motion(1, 1, 0, 0), heading("B."), motion(2, 1, 0, 0)});
    put_earlier_summary(h.disk);
    const std::vector<uint8_t> summary = h.disk.bytes("POS.DTA");
    for (const std::string& a : c.answers) h.answer({a});
    MtmSession session{h.rt, "P"};
    int code = 0;
    try {
      EXPECT_FALSE(h.run([&](frontend::Runtime&) { run_summarization(session); }));
    } catch (const frontend::RunError& e) {
      code = e.code();
      EXPECT_GE(e.location(), 6000);
      EXPECT_LT(e.location(), 7000);
    }
    EXPECT_EQ(code, c.error);
    EXPECT_EQ(h.disk.bytes("POS.DTA"), summary);
    EXPECT_EQ(h.disk.text("PSC.DTA"), "3\r\n");
  }
}

TEST(Summarization, MissingChartCountFileFailsBeforeAnyFileIsTouched) {
  Harness h;
  put_earlier_summary(h.disk);
  h.answer({"Y", "10"});
  MtmSession session{h.rt, "P"};
  try {
    h.run([&](frontend::Runtime&) { run_summarization(session); });
    FAIL() << "no error";
  } catch (const frontend::RunError& e) {
    EXPECT_EQ(e.code(), 53);
  }
  EXPECT_EQ(h.disk.text("PSC.DTA"), "3\r\n");
  h.disk.put("PEC.DTA", std::string_view(""));
  Harness h2;
  h2.disk.put("PEC.DTA", std::string_view(""));
  h2.answer({"Y", "10"});
  MtmSession session2{h2.rt, "P"};
  try {
    h2.run([&](frontend::Runtime&) { run_summarization(session2); });
    FAIL() << "no error";
  } catch (const frontend::RunError& e) {
    EXPECT_EQ(e.code(), 62);
  }
  EXPECT_FALSE(h2.disk.exists("PSC.DTA"));
}

TEST(Summarization, AnswerNGoesToChartEntryAndTouchesNothing) {
  for (const char* answer : {"N", "n"}) {
    Harness h;
    put_chart(h.disk, {heading("A."), motion(1, 1, 0, 0)});
    put_earlier_summary(h.disk);
    const auto names = h.disk.names();
    h.answer({answer});
    MtmSession session{h.rt, "P"};
    h.run([&](frontend::Runtime&) { run_summarization(session); });
    EXPECT_EQ(h.trimmed_row(4).find("ENTER %"), std::string::npos) << h.dump();
    EXPECT_EQ(h.disk.names(), names);
    EXPECT_EQ(h.disk.text("PSC.DTA"), "3\r\n");
  }
}

TEST(SummaryFigures, ExtendedPrecisionWithTheDoubleConstant) {
  // The example element: 33.1 TMU, 10 %, once per cycle.
  const float tmu =
      frontend::store_single(frontend::store_single(14.2f + static_cast<long double>(12.9f)) + 6.0L);
  const SummaryFigures f = summary_figures({"A. GET PART", tmu, 10, 1});
  EXPECT_EQ(f.tmu_required, 33.1f);
  EXPECT_EQ(f.leveled_time, 0.000331f);
  // Computed in one expression from the TMU, not from the stored leveled time: the single
  // below the one nearest 0.0003641.
  EXPECT_EQ(frontend::plain_number(f.time_plus_allowance), " .0003640999784693122 ");
  EXPECT_EQ(f.total_time_required, f.time_plus_allowance);
  EXPECT_EQ(frontend::format_picture("  .######|", f.time_plus_allowance), "  .000364|");

  // With the constant held as a single, 0.7 TMU would give the single below 7E-06.
  EXPECT_EQ(summary_figures({"X", 0.7f, 0, 1}).leveled_time, 7e-6f);

  const SummaryFigures one_and_a_half = summary_figures({"X", 1000, 0, 1.5f});
  EXPECT_EQ(one_and_a_half.total_time_required, 0.015f);
  const SummaryFigures big = summary_figures({"X", 95000, 10, 1});
  EXPECT_EQ(frontend::format_picture(".######|", big.leveled_time), ".950000|");
  EXPECT_EQ(frontend::format_picture("  .######|", big.time_plus_allowance), "  %1.044999957084656 |");
}

TEST(SummaryFigures, GrandTotalIsRoundedAfterEachAddition) {
  // 1 + 2^-24 is not a single: each addition of 2^-24 to 1 is lost again.
  float total = 1;
  for (int i = 0; i < 4; ++i) total = add_to_grand_total(total, std::ldexp(1.0f, -24));
  EXPECT_EQ(total, 1.0f);
}

}  // namespace
}  // namespace mtm
