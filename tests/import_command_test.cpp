// mtmanal import: the dialects and problems at the command level, an existing chart, the
// dry run, the lock, a kill (and a power cut) at every change of the commit, and the round
// trip export then import, byte for byte, through CSV files and through the workbook.
#include "mtm/commands/import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "card_fixture.h"
#include "chart_fixture.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/testing/memory_command_files.h"
#include "posix_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kColumns =
    "Left description,Left frequency,Left motion,Left TMU,Right TMU,Right motion,Right frequency,Right "
    "description\n";

std::string text_of(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The command over files in memory, its inputs by name.
struct Import {
  frontend::MemoryCommandFiles files;
  card_fixture::FakeCardSystem cards;
  std::map<std::string, std::string> inputs;
  std::string out, err;

  int run(const std::vector<std::string>& args) {
    const mtm::ImportSystem system{cards,
                                   [this](const std::string& path) -> std::optional<std::string> {
                                     const auto found = inputs.find(path);
                                     if (found == inputs.end()) return std::nullopt;
                                     return found->second;
                                   },
                                   {"analyst", "bench", "mtmanal", "test"}};
    std::ostringstream o, e;
    const int status = mtm::run_import_command(args, files, system, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  std::string chart() { return text_of(files.disk().bytes("P1EA.DTA")); }
  std::string count() { return text_of(files.disk().bytes("P1EC.DTA")); }
};

// The chart files chart entry writes for these values.
std::pair<std::string, std::string> entered(const mtm::ChartHeader& header,
                                            const std::vector<mtm::ChartLine>& lines) {
  frontend::MemoryDisk disk;
  chart_fixture::put_chart(disk, "X", header, lines);
  return {text_of(disk.bytes("XEA.DTA")), text_of(disk.bytes("XEC.DTA"))};
}

// The message of the failure the command throws ("" when it throws none).
std::string failure_of(Import& run, const std::vector<std::string>& args) {
  try {
    run.run(args);
  } catch (const frontend::CommandFailure& failure) {
    return failure.what();
  }
  return "";
}

TEST(ImportCommand, DialectsGiveTheChartEntryWouldWrite) {
  const std::vector<mtm::ChartLine> lines = {chart_fixture::heading("GET BOLT"),
                                             {"reach, to bolt", 1, "R10C", 12.9f, 0, "", 0, ""},
                                             {"grasp", 2, "G1A", 2, 6.3f, "reach nut", -3, "R6B"}};
  struct Case {
    const char* name;
    std::string csv;
  };
  const Case cases[] = {
      {"commas, LF", std::string(kColumns) + "GET BOLT,,,,,,,\n\"reach, to bolt\",1,R10C,12.9,,,,\n"
                                             "grasp,2,G1A,2,6.3,R6B,-3,reach nut\n"},
      {"semicolons, decimal commas, BOM, CR LF",
       "\xEF\xBB\xBFLeft description;Left frequency;Left motion;Left TMU;Right TMU;Right motion;Right "
       "frequency;Right description\r\nGET BOLT;;;;;;;\r\nreach, to bolt;1;R10C;12,9;;;;\r\n"
       "grasp;2;G1A;2;6,3;R6B;-3;reach nut\r\n"},
      {"columns in another order, in other case and blanks, computed columns ignored",
       "Record,RIGHT DESCRIPTION,right motion,Right  TMU,Left TMU,leftmotion,Left Frequency,Line TMU,"
       "Right frequency,Left description\n2,,,,,,,0,,GET BOLT\n3,,,,12.9,R10C,1,12.9,,\"reach, to bolt\"\n"
       "4,reach nut,R6B,6.3,2,G1A,2,6.3,-3,grasp\n"},
  };
  const auto [chart, count] = entered({}, lines);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import run;
    run.inputs["in.csv"] = c.csv;
    ASSERT_EQ(run.run({"P1", "in.csv"}), 0) << run.err;
    EXPECT_EQ(run.out, "P1: 3 lines imported from in.csv\n");
    EXPECT_EQ(run.chart(), chart);
    EXPECT_EQ(run.count(), count);
  }
}

TEST(ImportCommand, InvalidInputListsEveryProblemAndWritesNothing) {
  struct Case {
    const char* name;
    std::string csv;
    std::vector<std::string> problems;
  };
  std::string too_long = kColumns;
  for (int k = 0; k < 999; ++k) too_long += "x,1,R10C,1,,,,\n";
  const Case cases[] = {
      {"a missing column",
       "Left description,Left frequency,Left motion,Left TMU,Right TMU,Right motion,Right "
       "frequency\nx,1,,,,,\n",
       {"in.csv:1:"}},
      {"several bad values in one row",
       std::string(kColumns) + "this description is far too long,1.5,R10C,,abc,,,\n",
       {"in.csv:2:1: Left description", "in.csv:2:2: Left frequency", "in.csv:2:4: Left TMU",
        "in.csv:2:5: Right TMU"}},
      {"a frequency out of range, a character not in the PC set",
       std::string(kColumns) + "a,32768,,,,,,b\xE2\x82\xAC\n",
       {"in.csv:2:2:", "in.csv:2:8:"}},
      {"999 lines", too_long, {"in.csv:1000:1: a chart holds at most 998 lines; this is line 999"}},
      {"not CSV", std::string(kColumns) + "a\"b,1\n", {"in.csv:2:2:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import run;
    run.files.disk().put("P1EA.DTA", "old chart");
    run.files.disk().put("P1EC.DTA", "2\r\n");
    run.inputs["in.csv"] = c.csv;
    EXPECT_EQ(run.run({"P1", "in.csv", "--replace"}), 1);
    for (const std::string& problem : c.problems)
      EXPECT_NE(run.err.find(problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("mtmanal import: in.csv: invalid; nothing written\n"), std::string::npos);
    EXPECT_EQ(run.chart(), "old chart");
    EXPECT_EQ(run.count(), "2\r\n");
    EXPECT_FALSE(run.files.disk().exists("P1.journal.jsonl"));
  }
}

TEST(ImportCommand, ExistingChartDryRunCardAndRefusals) {
  const std::string csv = std::string(kColumns) + "reach,1,r10c,,,,,\n";
  Import run;
  run.inputs["in.csv"] = csv;
  EXPECT_EQ(run.run({"P1", "in.csv"}), 1) << "an empty TMU beside a motion needs a card";
  run.cards.files["card.csv"] = "code,tmu,description\nR10C,12.9,reach 10 cm\n";
  EXPECT_EQ(run.run({"P1", "in.csv", "--card", "card.csv", "--dry-run"}), 0);
  EXPECT_EQ(run.out, "in.csv: 1 line, valid; nothing written (--dry-run)\n");
  EXPECT_FALSE(run.files.disk().exists("P1EA.DTA"));
  ASSERT_EQ(run.run({"P1", "in.csv", "--card", "card.csv"}), 0) << run.err;
  EXPECT_EQ(run.chart(), entered({}, {{"reach", 1, "r10c", 12.9f, 0, "", 0, ""}}).first);
  const std::string first = run.chart();

  run.inputs["two.csv"] = std::string(kColumns) + "a,1,,1,,,,\nb,1,,2,,,,\n";
  const std::string refusal = "P1 has a chart (P1EA.DTA); --replace replaces it; nothing written";
  EXPECT_EQ(failure_of(run, {"P1", "two.csv"}), refusal);
  EXPECT_EQ(failure_of(run, {"P1", "two.csv", "--dry-run"}), refusal) << "a dry run tells of it too";
  EXPECT_EQ(run.chart(), first);
  EXPECT_EQ(run.run({"P1", "two.csv", "--replace"}), 0);
  EXPECT_EQ(run.count(), "3\r\n");
  EXPECT_EQ(failure_of(run, {"P1", "none.csv"}).rfind("none.csv: ", 0), 0u);
  for (const std::vector<std::string>& usage : {std::vector<std::string>{"P1"},
                                                {"P1", "in.csv", "more"},
                                                {"a/b", "in.csv"},
                                                {"P1", "in.csv", "--card="}}) {
    EXPECT_THROW(run.run(usage), frontend::UsageError) << usage.back();
  }
}

// A kill at any change of the import, with or without a power cut after it, leaves the
// earlier chart or the new one once the next writer opens the chart.
TEST(ImportCommand, AKillAtEveryChangeLeavesTheOldChartOrTheNew) {
  struct Killed {};
  const auto old_chart = entered(chart_fixture::sample_header(), {chart_fixture::left_only("old", 5)});
  const std::vector<mtm::ChartLine> lines = {chart_fixture::heading("NEW"), chart_fixture::left_only("a", 1),
                                             chart_fixture::left_only("b", 2)};
  const auto new_chart = entered({}, lines);
  const std::string csv = std::string(kColumns) + "NEW,,,,,,,\na,1,R10C,1,,,1,\nb,1,R10C,2,,,1,\n";
  for (bool power_cut : {false, true}) {
    bool completed = false;
    int olds = 0;
    for (int kill_at = 1; !completed; ++kill_at) {
      SCOPED_TRACE("kill at change " + std::to_string(kill_at) + (power_cut ? ", power cut" : ""));
      Import run;
      run.files.disk().put("P1EA.DTA", old_chart.first);
      run.files.disk().put("P1EC.DTA", old_chart.second);
      run.inputs["in.csv"] = csv;
      int changes = 0;
      run.files.disk().before_each_change([&] {
        if (++changes == kill_at) throw Killed{};
      });
      try {
        EXPECT_EQ(run.run({"P1", "in.csv", "--replace"}), 0);
        completed = true;
      } catch (const Killed&) {
      }
      run.files.disk().before_each_change({});
      if (power_cut) run.files.disk().power_cut();
      run.files.disk().release_project();
      frontend::FileTable table(run.files.disk());
      mtm::ChartFiles(table, "P1").recover();
      const std::pair<std::string, std::string> now{run.chart(), run.count()};
      if (completed) {
        EXPECT_EQ(now, new_chart);
      } else {
        EXPECT_TRUE(now == old_chart || now == new_chart);
        olds += now == old_chart;
      }
      EXPECT_FALSE(run.files.disk().exists("P1EA.JNL"));
      ASSERT_LT(kill_at, 200);
    }
    EXPECT_GT(olds, 0);
  }
}

TEST(ImportCommand, ABusyProjectIsRefusedAndNothingWritten) {
  testing_support::TempDirectory temp;
  testing_support::write_file("in.csv", std::string(kColumns) + "a,1,R10C,1,,,,\n");
  frontend::PosixDisk other;
  other.claim_project("P1");
  std::ostringstream out, err;
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"import", "P1", "in.csv"}, out, err),
            1);
  EXPECT_EQ(err.str(), "mtmanal import: P1 is busy: another mtmanal is changing it; nothing written\n");
  EXPECT_FALSE(fs::exists("P1EA.DTA"));
  EXPECT_FALSE(fs::exists("P1EC.DTA"));
  other.release_project();
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"import", "P1", "in.csv"}, out, err),
            0);
  EXPECT_TRUE(fs::exists("P1EA.DTA"));
}

// Lines with halves, -0, the widest frequencies, every printable ASCII character.
std::vector<mtm::ChartLine> odd_lines() {
  std::vector<mtm::ChartLine> lines = {chart_fixture::heading("ODD VALUES"),
                                       {"halves", 3, "M12.5B", 12.5f, 0.5f, "", -1, "-0.5"},
                                       {"", 0, "X", -0.0f, -7.5f, "=SUM(A1)", 32767, "'quoted"},
                                       {"+1", -32768, "@A", 1e6f, 3.25e-3f, "-", 1, "\"both\""}};
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  for (size_t at = 0; at < printable.size(); at += 29) {
    const std::string piece = printable.substr(at, 29);
    lines.push_back({piece.substr(0, 22), 1, piece.size() > 22 ? piece.substr(22) : "", 1, 2, "", 1,
                     std::string(piece.rbegin(), piece.rend()).substr(0, 22)});
  }
  return lines;
}

std::vector<mtm::ChartLine> long_lines() {
  std::vector<mtm::ChartLine> lines;
  for (int k = 0; k < 998; ++k) {
    lines.push_back(k % 20 == 0
                        ? chart_fixture::heading("ELEMENT " + std::to_string(k / 20))
                        : mtm::ChartLine{"reach " + std::to_string(k), static_cast<int16_t>(k % 7),
                                         "R" + std::to_string(k % 30) + "B", 0.1f * static_cast<float>(k),
                                         static_cast<float>(k) / 3, "G1A", 1, "grasp"});
  }
  return lines;
}

TEST(ImportCommand, ExportThenImportChangesNoByte) {
  struct Chart {
    const char* name;
    mtm::ChartHeader header;
    std::vector<mtm::ChartLine> lines;
  };
  const Chart charts[] = {
      {"998 lines", chart_fixture::sample_header(), long_lines()},
      {"odd values", {"=A1 ~!@#$%^&*()_+{}|:<>?", "'-12", " D1", "a;b,c\"d", "", "31.12.99"}, odd_lines()},
  };
  for (const Chart& chart : charts) {
    for (const bool csv : {true, false}) {
      SCOPED_TRACE(std::string(chart.name) + (csv ? ", CSV" : ", xlsx"));
      testing_support::TempDirectory temp;
      const auto [chart_bytes, count_bytes] = entered(chart.header, chart.lines);
      testing_support::write_file("P1EA.DTA", chart_bytes);
      testing_support::write_file("P1EC.DTA", count_bytes);
      std::ostringstream out, err;
      const auto mtmanal = [&](const std::vector<std::string>& args) {
        return frontend::run_command_line(apps::mtmanal_command_line(), args, out, err);
      };
      ASSERT_EQ(mtmanal({"export", "P1", "--format", csv ? "csv" : "xlsx"}), 0) << err.str();
      const std::vector<std::string> import =
          csv ? std::vector<std::string>{"import", "P2", "P1-chart.csv", "--header", "P1-header.csv"}
              : std::vector<std::string>{"import", "P2", "P1.xlsx"};
      ASSERT_EQ(mtmanal(import), 0) << err.str();
      EXPECT_EQ(testing_support::file_text("P2EA.DTA"), chart_bytes);
      EXPECT_EQ(testing_support::file_text("P2EC.DTA"), count_bytes);
    }
  }
}

}  // namespace
