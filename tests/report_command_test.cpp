// mtmanal report: the printouts of the reviews run headless and laid out on forms, the
// facilities page, the choice of reports, and every way a report is refused.
#include "mtm/report_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "command_run.h"
#include "harness.h"
#include "mtm/chart_review.h"
#include "report_fixture.h"

namespace mtm {
namespace {

using chart_fixture::heading;

int report_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return run_report_command(args, *testing_support::memory_command_files);
}

// `mtmanal report ARGS...` on in-memory files.
struct ReportRun {
  frontend::MemoryCommandFiles files;
  std::ostringstream out;
  std::ostringstream err;

  int run(const std::vector<std::string>& args) {
    const testing_support::CommandOutcome o =
        testing_support::run_in_memory("mtmanal", report_command(report_in_memory), args, files);
    out << o.out;
    err << o.err;
    return o.status;
  }
  std::string output(const std::string& path) const {
    const auto found = files.outputs().find(path);
    return found == files.outputs().end() ? "" : found->second;
  }
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::string kChartForm = join_lines({
    "",
    "             MTM ELEMENT ANALYSIS FOR PROJECT: PRESS1",
    "PART: GEAR HOUSING                       PART #: 4711-A",
    "OPERATION: ASSEMBLE COVER                DEPARTMENT: D12",
    "ANALYST:J. SMITH                         DATE: 03/15/91",
    "* = Limiting motion",
    "DESCRIPTION-LEFT HAND |FRQ| MOTION |  TMU | MOTION |FRQ| DESCRIPTION-RIGHT HAND",
    "----------------------|---|--------|------|--------|---|-----------------------",
    "A. GET COVER          | 0 |        |   0.0|        | 0 |",
    "                      |   |        |      |        |   |",
    "REACH TO COVER        | 1 |R10C    |  12.9|        | 1 |",
    "GRASP COVER üΘ        | 2 |G1A     |   5.6|*G5     | 1 |HOLD ░",
    "-----------------------------------|------|-----------------------------------",
    "                         SUB TOTAL |  18.5|",
    "                                   |------|",
    "                             TOTAL |  18.5|",
    "                                   |------|",
    "                       TOTAL HOURS | 0.000|",
    "                     TOTAL MINUTES |  0.01|",
    "                     TOTAL SECONDS |  0.67|",
    "                                   |------|",
});

const std::string kObservationForm = join_lines({
    "                  MTM ELEMENT OBSERVATION DATA FOR PRESS1",
    "",
    "PART NAME: GEAR HOUSING             PART NO.: P123        DEPARTMENT: ASSY",
    "OPERATION: DRILL                    OPERATION NO.: 10     DATE: 03/15/91",
    "ANALYST: J. SMITH                   APPROVED: K. JONES",
    "ACTIVITY  12 PER HR",
    "",
    "EQUIP.: PRESS                  MTL.HNDLNG.:",
    "",
    "",
    "",
    "TOOLS:                         SAFETY:",
    "",
    "",
    "MTRLS:                         QUALITY:",
    "",
    "",
    "REL.ANAL:                      REMARKS: NONE",
    "",
    "",
});

const std::string kSummaryForm = join_lines({
    "                  MTM ELEMENT ANALYSIS SUMMARY FOR PRESS1",
    "",
    "                      |  TMU   |LEVELED|    %    |TIME PLUS|OCC.PER|  TOTAL |",
    "  ELEMENT DESCRIPTION |REQUIRED|  TIME |ALLOWANCE|ALLOWANCE| CYCLE |TIME REQ|",
    "----------------------|--------|-------|---------|---------|-------|--------|",
    "A. GET COVER          |    24.1|.000241|    10   |  .000265|1.00000| .000265|",
    "B. PLACE COVER        |    30.0|.000300|    15   |  .000345|0.50000| .000173|",
    "----------------------|--------|-------|---------|---------|-------|--------|",
    "               TOTAL                                               | .000438|",
    "                                                                   |--------|",
});

const std::string kFacilitiesForm = join_lines({
    "",
    "             MTM FACILITIES INFORMATION FOR PROJECT: PRESS1",
    "",
    "",
    "",
    "                          CITY/STATE:  DALLAS, TX",
    "",
    "                          FACILITY:    NORTH PLANT",
    "",
    "                          ADDRESS:     12 MAIN STREET",
    "",
    "                          DATE:        03/15/91",
    "",
    "                          PLANNER:     J. PLANNER",
    "",
    "                          TELEPHONE:   (214)555-0123",
});

TEST(ReportCommand, EveryReportAsTextOnItsOwnForm) {
  ReportRun r;
  report_fixture::put_project(r.files.disk(), "PRESS1");
  ASSERT_EQ(r.run({"PRESS1", "--all", "-o", "press1.txt"}), 0) << r.err.str();
  EXPECT_EQ(r.output("press1.txt"),
            kChartForm + "\f" + kObservationForm + "\f" + kSummaryForm + "\f" + kFacilitiesForm);
  EXPECT_EQ(r.err.str(), "");
  EXPECT_EQ(r.out.str(), "");
  EXPECT_EQ(r.files.disk().writes(), 0);
}

TEST(ReportCommand, TheReportsAskedFor) {
  struct Case {
    std::vector<std::string> args;
    void (*put)(frontend::MemoryDisk&, const std::string& project);
    std::string text;
  };
  const Case cases[] = {
      {{"--chart"}, report_fixture::put_project, kChartForm},
      {{"--summary"}, report_fixture::put_project, kObservationForm + "\f" + kSummaryForm},
      {{"--facilities"}, report_fixture::put_project, kFacilitiesForm},
      {{"--facilities", "--chart"}, report_fixture::put_project, kChartForm + "\f" + kFacilitiesForm},
      {{"--all", "--chart"},
       report_fixture::put_project,
       kChartForm + "\f" + kObservationForm + "\f" + kSummaryForm + "\f" + kFacilitiesForm},
      // --all leaves out the reports whose files are all missing.
      {{"--all"}, report_fixture::put_chart, kChartForm},
      {{"--all"},
       [](frontend::MemoryDisk& disk, const std::string& project) {
         report_fixture::put_facilities(disk, project);
         report_fixture::put_summary(disk, project);
       },
       kObservationForm + "\f" + kSummaryForm + "\f" + kFacilitiesForm},
  };
  for (const Case& c : cases) {
    ReportRun r;
    c.put(r.files.disk(), "PRESS1");
    std::vector<std::string> args = {"PRESS1", "-o", "r.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(r.run(args), 0) << c.args[0] << ": " << r.err.str();
    EXPECT_EQ(r.output("r.txt"), c.text) << c.args[0];
  }
}

// A summary journal left behind (whole by a kill after it was written, or garbage) does
// not stop the summary report: it shows what a reader sees, the new summary of a whole
// journal and the earlier one otherwise, and changes no file.
TEST(ReportCommand, TheSummaryWhileAJournalIsLeftBehind) {
  const std::string new_summary =
      std::string(kSummaryForm).replace(kSummaryForm.find("A. GET COVER"), 12, "A. NEW COVER");
  struct Case {
    const char* what;
    bool whole;
  };
  for (const Case& c : {Case{"whole", true}, Case{"garbage", false}}) {
    ReportRun r;
    frontend::MemoryDisk& disk = r.files.disk();
    report_fixture::put_project(disk, "PRESS1");
    std::string summary = disk.text("PRESS1OS.DTA");
    summary.replace(0, 12, "A. NEW COVER");
    const std::string journal =
        "SUMMARY JOURNAL\r\n" + std::to_string(summary.size()) + "\r\n3\r\n" + summary + "3\r\nEND\r\n";
    disk.put("PRESS1OS.JNL", std::string_view(c.whole ? journal : std::string("\x01garbage")));
    const long writes_before = disk.writes();
    EXPECT_EQ(r.run({"PRESS1", "--summary", "-o", "s.txt"}), 0) << c.what << ": " << r.err.str();
    EXPECT_EQ(r.output("s.txt"), kObservationForm + "\f" + (c.whole ? new_summary : kSummaryForm)) << c.what;
    EXPECT_EQ(disk.writes(), writes_before) << c.what;
    EXPECT_TRUE(disk.exists("PRESS1OS.JNL")) << c.what;
  }
}

TEST(ReportCommand, ProjectInAnyLetterCase) {
  ReportRun r;
  report_fixture::put_facilities(r.files.disk(), "PRESS1");
  ASSERT_EQ(r.run({"press1", "--facilities", "--output=f.txt"}), 0) << r.err.str();
  EXPECT_NE(r.output("f.txt").find("MTM FACILITIES INFORMATION FOR PROJECT: press1"), std::string::npos);
  EXPECT_NE(r.output("f.txt").find("NORTH PLANT"), std::string::npos);
}

// The chart printout goes onto the forms line for line: its own PAGE footer and blank
// lines stay where it prints them, and the forms are cut every 66 lines regardless.
TEST(ReportCommand, TheChartPrintoutFlowsOntoContinuousForms) {
  std::vector<ChartLine> lines;
  for (int i = 0; i < 150; ++i) {
    lines.push_back(i % 20 == 0 ? heading(std::string(1, static_cast<char>('A' + i / 20)) + ". STEP")
                                : chart_fixture::left_only("REACH " + std::to_string(i), 10.5f));
  }
  testing_support::Harness h;
  chart_fixture::put_chart(h.disk, "PRESS1", chart_fixture::sample_header(), lines);
  MtmSession session{h.rt, "PRESS1"};
  h.type("Y\r");
  for (int i = 0; i < 200; ++i) h.press(frontend::key::kF1);
  h.type("N\r");
  ASSERT_TRUE(h.run([&](frontend::Runtime&) { run_chart_review(session); }));
  std::vector<std::string> printed = split(h.printed(), '\n');
  for (std::string& line : printed) {
    line.pop_back();  // the CR
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }

  ReportRun r;
  chart_fixture::put_chart(r.files.disk(), "PRESS1", chart_fixture::sample_header(), lines);
  ASSERT_EQ(r.run({"PRESS1", "--chart", "-o", "c.txt"}), 0) << r.err.str();
  const std::vector<std::string> forms = split(r.output("c.txt"), '\f');
  ASSERT_EQ(forms.size(), (printed.size() + 65) / 66);
  std::vector<std::string> paper;
  for (size_t f = 0; f < forms.size(); ++f) {
    const std::vector<std::string> form = split(forms[f], '\n');
    if (f + 1 < forms.size()) {
      EXPECT_EQ(form.size(), 66u) << "form " << f + 1;
    }
    paper.insert(paper.end(), form.begin(), form.end());
  }
  EXPECT_EQ(paper, printed);
  const auto footer = std::find(paper.begin(), paper.end(), std::string(59, ' ') + "PAGE  1");
  ASSERT_NE(footer, paper.end());
  const long footer_line = footer - paper.begin() + 1;
  EXPECT_LT(footer_line, 66);
  EXPECT_GT(footer_line + 8, 66) << "the form is cut among the footer's blank lines";
}

struct BadCase {
  const char* name;
  std::function<void(frontend::MemoryCommandFiles&)> setup;
  std::vector<std::string> args;
  int status;
  std::string message;  // the line on standard error, after "mtmanal report: "
};

void full_project(frontend::MemoryCommandFiles& files) {
  report_fixture::put_project(files.disk(), "P");
}

std::vector<uint8_t> single_bits(uint32_t bits) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &bits, 4);
  return bytes;
}

TEST(ReportCommand, BadInputOneLineNamingTheFileAndNoOutput) {
  const auto chart_count_only = [](frontend::MemoryCommandFiles& f) { f.disk().put("PEC.DTA", "2\r\n"); };
  const auto empty_count = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_chart(f.disk(), "P");
    f.disk().put("PEC.DTA", "");
  };
  const auto nan_tmu = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_chart(f.disk(), "P");
    std::vector<uint8_t> chart = f.disk().bytes("PEA.DTA");
    const std::vector<uint8_t> nan = single_bits(0x7FC00000);
    std::copy(nan.begin(), nan.end(), chart.begin() + 2 * kChartRecordLength + 145);
    f.disk().put("PEA.DTA", chart);
  };
  const auto huge_summary_count = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_summary(f.disk(), "P");
    f.disk().put("PSC.DTA", "1e9\r\n");
  };
  const auto no_observation = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_summary(f.disk(), "P");
    f.disk().remove("POE.DTA");
  };
  const auto unwritable = [](frontend::MemoryCommandFiles& f) {
    full_project(f);
    f.fail_writes_with("Permission denied");
  };
  const BadCase cases[] = {
      {"no arguments", full_project, {}, 2, "no project named (try 'mtmanal report --help')"},
      {"no report",
       full_project,
       {"P", "-o", "r.pdf"},
       2,
       "no report chosen (--chart, --summary, --facilities or --all) (try 'mtmanal report --help')"},
      {"no output",
       full_project,
       {"P", "--all"},
       2,
       "no output file named (-o FILE.pdf or -o FILE.txt) (try 'mtmanal report --help')"},
      {"other format",
       full_project,
       {"P", "--all", "-o", "r.doc"},
       2,
       "the output file must end in .pdf or .txt (try 'mtmanal report --help')"},
      {"unknown option",
       full_project,
       {"P", "--all", "-o", "r.pdf", "--colour"},
       2,
       "unrecognized option '--colour' (try 'mtmanal report --help')"},
      {"two projects",
       full_project,
       {"P", "Q", "--all", "-o", "r.pdf"},
       2,
       "more than one project named (try 'mtmanal report --help')"},
      {"path separator",
       full_project,
       {"../P", "--all", "-o", "r.pdf"},
       1,
       "../P: a project name may not hold a path separator"},
      {"backslash",
       full_project,
       {"A\\P", "--all", "-o", "r.pdf"},
       1,
       "A\\P: a project name may not hold a path separator"},
      {"no files for --all",
       [](frontend::MemoryCommandFiles&) {},
       {"P", "--all", "-o", "r.pdf"},
       1,
       "P: no project files found"},
      {"no chart",
       full_project,
       {"Q", "--chart", "-o", "r.pdf"},
       1,
       "QEC.DTA: no such file (run-time error 53 at 3001)"},
      {"count file without its chart",
       chart_count_only,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEA.DTA: no such file (run-time error 53 at 3001)"},
      {"count file without its chart, --all",
       chart_count_only,
       {"P", "--all", "-o", "r.pdf"},
       1,
       "PEA.DTA: no such file (run-time error 53 at 3001)"},
      {"empty count file",
       empty_count,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEC.DTA: the file ends too early (empty or cut short) (run-time error 62 at 3001)"},
      {"TMU that is not a number",
       nan_tmu,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEA.DTA: a stored value is not a number (a corrupt or foreign file) (run-time error 5 at 3024)"},
      {"summary count of a billion",
       huge_summary_count,
       {"P", "--summary", "-o", "r.pdf"},
       1,
       "PSC.DTA: a stored value is out of range (a corrupt or foreign file) (run-time error 6 at 7003)"},
      {"no observation file",
       no_observation,
       {"P", "--summary", "-o", "r.pdf"},
       1,
       "POE.DTA: no such file (run-time error 53 at 7000)"},
      {"no facilities file",
       full_project,
       {"Q", "--facilities", "-o", "r.txt"},
       1,
       "QG.DTA: no such file (run-time error 53 at 1210)"},
      {"unwritable output", unwritable, {"P", "--all", "-o", "r.pdf"}, 1, "r.pdf: Permission denied"},
  };
  for (const BadCase& c : cases) {
    ReportRun r;
    c.setup(r.files);
    EXPECT_EQ(r.run(c.args), c.status) << c.name;
    EXPECT_EQ(r.err.str(), "mtmanal report: " + c.message + "\n") << c.name;
    EXPECT_TRUE(r.files.outputs().empty()) << c.name;
    EXPECT_EQ(r.files.disk().writes(), 0) << c.name;
  }
}

TEST(ReportCommand, HelpOnStandardOutput) {
  ReportRun r;
  EXPECT_EQ(r.run({"--help"}), 0);
  EXPECT_EQ(r.out.str().rfind("Usage: mtmanal report PROJECT (--chart|--summary|--facilities|--all)", 0), 0u);
  EXPECT_EQ(r.err.str(), "");
  EXPECT_TRUE(r.files.outputs().empty());
}

}  // namespace
}  // namespace mtm
