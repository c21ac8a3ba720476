// mtmanal report: the printouts of the reviews run headless and laid out on forms, the
// facilities page, the choice of reports, and every way a report is refused.
#include "mtm/commands/report_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "command_run.h"
#include "harness.h"
#include "mtm/change_journal.h"
#include "mtm/chart_review.h"
#include "report_fixture.h"

namespace mtm {
namespace {

using chart_fixture::heading;

int report_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return run_report_command(args, *testing_support::memory_command_files, err, {});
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

// The result page of the fixture's chart: its element and total as the review has them
// (18.5 TMU = 0.0111 minutes = 0.000185 hours = 0.666 seconds).
const std::string kResultChartPart = join_lines({
    "",
    "             MTM ANALYSIS RESULT FOR PROJECT: PRESS1",
    "",
    "PART: GEAR HOUSING                       PART #: 4711-A",
    "OPERATION: ASSEMBLE COVER                DEPARTMENT: D12",
    "ANALYST: J. SMITH                        DATE: 03/15/91",
    "",
    "ELEMENT  HEADING                         TMU     MINUTES",
    "-------  ----------------------  ----------  ----------",
    "A        A. GET COVER                  18.5      0.0111",
    "-------  ----------------------  ----------  ----------",
    "         TOTAL                         18.5      0.0111",
    "         TOTAL HOURS                           0.000185",
    "         TOTAL MINUTES                           0.0111",
    "         TOTAL SECONDS                            0.666",
});
// With the summary sheet: its allowances and times as the sheet shows them (.000265,
// .000173, total .000438), and 1 / 0.000438 pieces per hour.
const std::string kResultForm =
    kResultChartPart + join_lines({
                           "",
                           "SUMMARY SHEET                  ALLOWANCE %   TOTAL TIME REQ (HOURS)",
                           "A. GET COVER                            10                 0.000265",
                           "B. PLACE COVER                          15                 0.000173",
                           "TOTAL TIME REQUIRED PER CYCLE (HOURS)                      0.000438",
                           "PIECES PER HOUR                                              2285.2",
                       });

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

// The page of the chart checks, run without a card.
const std::string kChecksForm = join_lines({
    "",
    "             CHECKS OF THE MTM ELEMENT ANALYSIS FOR PROJECT: PRESS1",
    "             NO DATA CARD: THE CARD RULES ARE NOT RUN",
    "",
    "RECORD  ELEMENT HAND   RULE",
    "     4  A       -      no-release-at-end",
    "        the element's last motion line has a release (RL) on neither hand",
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
  EXPECT_EQ(r.output("press1.txt"), kResultForm + "\f" + kChartForm + "\f" + kChecksForm + "\f" +
                                        kObservationForm + "\f" + kSummaryForm + "\f" + kFacilitiesForm);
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
       kResultForm + "\f" + kChartForm + "\f" + kChecksForm + "\f" + kObservationForm + "\f" + kSummaryForm +
           "\f" + kFacilitiesForm},
      // --all leaves out the reports whose files are all missing.
      {{"--all"}, report_fixture::put_chart, kResultChartPart + "\f" + kChartForm + "\f" + kChecksForm},
      {{"--checks"}, report_fixture::put_project, kChecksForm},
      {{"--result"}, report_fixture::put_project, kResultForm},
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

// --all makes every report whose files are all there, names on standard error each one it
// leaves out and the files it lacks, and fails only when it can make none.
TEST(ReportCommand, AllLeavesOutTheReportsMissingAFile) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  ///< of the full project, the ones kept
    int status;
    std::string text;
    std::vector<std::string> notes;  ///< standard error's lines, after "mtmanal report: "
  };
  const Case cases[] = {
      {"observation entered, no summarization yet",
       {"PRESS1EC.DTA", "PRESS1EA.DTA", "PRESS1OE.DTA", "PRESS1G.DTA"},
       0,
       kResultChartPart + "\f" + kChartForm + "\f" + kChecksForm + "\f" + kFacilitiesForm,
       {"left out the observation and summary sheets: PRESS1OS.DTA and PRESS1SC.DTA do not exist"}},
      {"a chart only",
       {"PRESS1EC.DTA", "PRESS1EA.DTA"},
       0,
       kResultChartPart + "\f" + kChartForm + "\f" + kChecksForm,
       {"left out the observation and summary sheets: PRESS1OE.DTA, PRESS1OS.DTA and PRESS1SC.DTA do not "
        "exist",
        "left out the facilities page: PRESS1G.DTA does not exist"}},
      {"a summary without its observation record",
       {"PRESS1OS.DTA", "PRESS1SC.DTA", "PRESS1G.DTA"},
       0,
       kFacilitiesForm,
       {"left out the chart: PRESS1EC.DTA and PRESS1EA.DTA do not exist",
        "left out the observation and summary sheets: PRESS1OE.DTA does not exist"}},
      {"a count file without its chart",
       {"PRESS1EC.DTA"},
       1,
       "",
       {"left out the chart: PRESS1EA.DTA does not exist",
        "left out the observation and summary sheets: PRESS1OE.DTA, PRESS1OS.DTA and PRESS1SC.DTA do not "
        "exist",
        "left out the facilities page: PRESS1G.DTA does not exist", "PRESS1: no report has all its files"}},
      {"every file",
       {},
       0,
       kResultForm + "\f" + kChartForm + "\f" + kChecksForm + "\f" + kObservationForm + "\f" + kSummaryForm +
           "\f" + kFacilitiesForm,
       {}},
  };
  for (const Case& c : cases) {
    ReportRun r;
    report_fixture::put_project(r.files.disk(), "PRESS1");
    if (!c.files.empty()) {
      for (const std::string& name : r.files.disk().names()) {
        if (std::find(c.files.begin(), c.files.end(), name) == c.files.end()) r.files.disk().remove(name);
      }
    }
    EXPECT_EQ(r.run({"PRESS1", "--all", "-o", "r.txt"}), c.status) << c.name;
    EXPECT_EQ(r.output("r.txt"), c.text) << c.name;
    std::string err;
    for (const std::string& note : c.notes) err += "mtmanal report: " + note + "\n";
    EXPECT_EQ(r.err.str(), err) << c.name;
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

// The chart printout's lines as the program prints them, trailing blanks left off.
std::vector<std::string> interactive_chart_printout(const std::vector<ChartLine>& lines) {
  testing_support::Harness h;
  chart_fixture::put_chart(h.disk, "PRESS1", chart_fixture::sample_header(), lines);
  MtmSession session{h.rt, "PRESS1"};
  h.type("Y\r");
  for (size_t i = 0; i < lines.size() + 3; ++i) h.press(frontend::key::kF1);
  h.type("N\r");
  EXPECT_TRUE(h.run([&](frontend::Runtime&) { run_chart_review(session); }));
  std::vector<std::string> printed = split(h.printed(), '\n');
  for (std::string& line : printed) {
    line.pop_back();  // the CR
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return printed;
}

// The printout cut into its own pages, each ending after the PAGE footer and its 8 blank
// lines, then each page on 66-line forms; a form of nothing but the page's closing blank
// lines is not made.
std::vector<std::vector<std::string>> expected_forms(const std::vector<std::string>& printout) {
  std::vector<std::vector<std::string>> pages(1);
  for (size_t i = 0; i < printout.size(); ++i) {
    pages.back().push_back(printout[i]);
    const bool footer = printout[i].find_first_not_of(' ') == 59 && printout[i].substr(59, 5) == "PAGE ";
    if (footer) {
      pages.back().insert(pages.back().end(), printout.begin() + static_cast<long>(i) + 1,
                          printout.begin() + static_cast<long>(i) + 9);
      i += 8;
      pages.emplace_back();
    }
  }
  std::vector<std::vector<std::string>> forms;
  for (const std::vector<std::string>& page : pages) {
    for (size_t start = 0; start < page.size(); start += 66) {
      const auto first = page.begin() + static_cast<long>(start);
      const auto last = page.begin() + static_cast<long>(std::min(start + 66, page.size()));
      const bool blank = std::all_of(first, last, [](const std::string& line) { return line.empty(); });
      if (start > 0 && blank) break;
      forms.emplace_back(first, last);
    }
  }
  return forms;
}

// Each page the chart printout ends with its footer begins a form; a page longer than a
// form runs on over the next. The report holds the program's own printout line for line.
TEST(ReportCommand, TheChartPrintoutCutWhereItEndsItsPages) {
  struct Case {
    const char* name;
    int lines;
    int heading_every;  ///< a heading line every so many lines
    size_t forms;
  };
  const Case cases[] = {
      // 3 headings among the first 44 lines: 62 lines to the footer; its blank lines run
      // past the form and are left off.
      {"segments of 20 lines", 150, 20, 4},
      // every line a heading: a page of 44 lines takes 226 printed lines, four forms.
      {"headings only", 50, 1, 5},
      {"no footer", 40, 41, 1},
  };
  for (const Case& c : cases) {
    std::vector<ChartLine> lines;
    for (int i = 0; i < c.lines; ++i) {
      lines.push_back(i % c.heading_every == 0
                          ? heading("STEP " + std::to_string(i))
                          : chart_fixture::left_only("REACH " + std::to_string(i), 10.5f));
    }
    ReportRun r;
    chart_fixture::put_chart(r.files.disk(), "PRESS1", chart_fixture::sample_header(), lines);
    ASSERT_EQ(r.run({"PRESS1", "--chart", "-o", "c.txt"}), 0) << r.err.str();
    std::vector<std::vector<std::string>> forms;
    for (const std::string& form : split(r.output("c.txt"), '\f')) forms.push_back(split(form, '\n'));
    EXPECT_EQ(forms, expected_forms(interactive_chart_printout(lines))) << c.name;
    EXPECT_EQ(forms.size(), c.forms) << c.name;
  }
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
  const auto count_of_1000 = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_chart(f.disk(), "P");
    f.disk().put("PEC.DTA", "1000\r\n");
  };
  const auto count_of_a_text = [](frontend::MemoryCommandFiles& f) {
    report_fixture::put_chart(f.disk(), "P");
    f.disk().put("PEC.DTA", "abc\r\n");
  };
  const auto count_past_the_chart = [](frontend::MemoryCommandFiles& f) {  // records 1 to 4 only
    report_fixture::put_chart(f.disk(), "P");
    f.disk().put("PEC.DTA", "5\r\n");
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
       "no report chosen (--result, --chart, --simo, --checks, --summary, --facilities, --history or --all) "
       "(try "
       "'mtmanal report "
       "--help')"},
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
      {"unknown paper",
       full_project,
       {"P", "--all", "-o", "r.pdf", "--paper=a5"},
       2,
       "unknown paper size 'a5' (a4 or letter) (try 'mtmanal report --help')"},
      {"two projects",
       full_project,
       {"P", "Q", "--all", "-o", "r.pdf"},
       2,
       "unexpected argument 'Q' (try 'mtmanal report --help')"},
      {"path separator",
       full_project,
       {"../P", "--all", "-o", "r.pdf"},
       1,
       "'../P': a project name may not hold a path separator (/ or \\)"},
      {"backslash",
       full_project,
       {"A\\P", "--all", "-o", "r.pdf"},
       1,
       "'A\\P': a project name may not hold a path separator (/ or \\)"},
      {"no files for --all",
       [](frontend::MemoryCommandFiles&) {},
       {"P", "--all", "-o", "r.pdf"},
       1,
       "P: no project files found"},
      {"no chart", full_project, {"Q", "--chart", "-o", "r.pdf"}, 1, "QEC.DTA: no such file"},
      {"count file without its chart",
       chart_count_only,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEA.DTA: no such file"},
      {"empty count file",
       empty_count,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEC.DTA: the file ends too early (empty or cut short)"},
      {"count of 1000",
       count_of_1000,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEC.DTA: the chart count is not a whole number from 1 to 999 (a corrupt or foreign file)"},
      {"count of a text",
       count_of_a_text,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEC.DTA: the chart count is not a whole number from 1 to 999 (a corrupt or foreign file)"},
      {"count past the chart's records",
       count_past_the_chart,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEC.DTA: the chart count 5 points past the end of PEA.DTA (4 whole records)"},
      {"TMU that is not a number",
       nan_tmu,
       {"P", "--chart", "-o", "r.pdf"},
       1,
       "PEA.DTA: a stored value is not a number (a corrupt or foreign file)"},
      {"summary count of a billion",
       huge_summary_count,
       {"P", "--summary", "-o", "r.pdf"},
       1,
       "PSC.DTA: a stored value is out of range (a corrupt or foreign file)"},
      {"no observation file", no_observation, {"P", "--summary", "-o", "r.pdf"}, 1, "POE.DTA: no such file"},
      {"no facilities file", full_project, {"Q", "--facilities", "-o", "r.txt"}, 1, "QG.DTA: no such file"},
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
  EXPECT_EQ(r.out.str().rfind("Usage: mtmanal report PROJECT\n", 0), 0u);
  EXPECT_NE(r.out.str().find("(--result|--chart|--simo|--checks|--summary|--facilities|--all)\n              "
                             "        [--history]"),
            std::string::npos);
  EXPECT_EQ(r.err.str(), "");
  EXPECT_TRUE(r.files.outputs().empty());
}

// --history prints the journal's entries whose changes are in the files, as history lists
// them; --all leaves it out; a project without a journal has none.
TEST(ReportCommand, HistoryPrintsTheJournalsEntriesOnlyWhenAskedFor) {
  ReportRun r;
  full_project(r.files);
  ChangeJournal journal(r.files.disk(), "P", {"jdoe", "bench7", "mtmanal", "2.5.0"}, [] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600));
  });
  journal.record_count(JournalAction::kChartCount, ProjectFile::kChartCount, 2);
  r.files.disk().put("PEC.DTA", "2\r\n");
  ASSERT_EQ(r.run({"P", "--history", "-o", "h.txt"}), 0) << r.err.str();
  const std::string text = r.output("h.txt");
  EXPECT_NE(text.find("CHANGE HISTORY OF PROJECT P"), std::string::npos) << text;
  EXPECT_NE(text.find("1 2024-05-01T10:00:00Z jdoe@bench7 opening files"), std::string::npos) << text;
  EXPECT_NE(text.find("2 2024-05-01T10:00:00Z jdoe@bench7 chart-count chart-count: "), std::string::npos)
      << text;
  ASSERT_EQ(r.run({"P", "--all", "-o", "all.txt"}), 0) << r.err.str();
  EXPECT_EQ(r.output("all.txt").find("CHANGE HISTORY"), std::string::npos);
  ReportRun none;
  full_project(none.files);
  ASSERT_EQ(none.run({"P", "--history", "-o", "h.txt"}), 0) << none.err.str();
  EXPECT_NE(none.output("h.txt").find("NO CHANGES JOURNALLED"), std::string::npos);
}

}  // namespace
}  // namespace mtm
