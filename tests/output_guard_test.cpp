// No output of any command may replace a project's files or the command's own input: every
// data file suffix, CONFIG.DTA, the printer file, locks and journals, reached by name in any
// letter case, through ./, ../DIR/ or an absolute path, through a link to a file or to a
// folder, or as a hard link. Each refusal is status 1, one line, and nothing changed.
#include "frontend/platform/output_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "apps/mtmanal_commands.h"
#include "command_run.h"
#include "frontend/files/protected_files.h"
#include "frontend/pages/print_pdf_command.h"
#include "frontend/testing/memory_command_files.h"
#include "frontend/testing/memory_disk.h"
#include "mtm/chart_file.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"
#include "posix_fixture.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_text;
using testing_support::write_file;

// Every entry under the current folder: a file's bytes, a link's target, a folder, a FIFO.
std::map<std::string, std::string> tree() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "/";
    } else {
      entries[name] = file_text(entry.path().string());
    }
  }
  return entries;
}

// A project P1 with a printer file, the display configuration, a second project Q7 in the
// folder `other`, links to some of them, and notes.txt for print-pdf to read.
void put_files() {
  for (const auto& [name, bytes] : project_fixture::sample_project()) {
    write_file(name, std::string(bytes.begin(), bytes.end()));
  }
  write_file("LPT1.TXT", "PRINTED BEFORE\r\n");
  write_file("CONFIG.DTA", "2\r\n");
  write_file("notes.txt", "NOTES\r\n");
  fs::create_directory("other");
  write_file("other/Q7EA.DTA", "OTHER CHART");
  fs::create_directory("csv");
  fs::create_hard_link("P1EA.DTA", "csv/P1-chart.csv");
  fs::create_symlink("P1EA.DTA", "chart-link.xlsx");
  fs::create_hard_link("P1EC.DTA", "count-hard.xlsx");
  fs::create_symlink("other", "other-link");
  fs::create_symlink("LPT1.TXT", "printer-link.txt");
  fs::create_hard_link("LPT1.TXT", "printer-hard.txt");
  fs::create_hard_link("notes.txt", "notes-hard.txt");
}

TEST(OutputGuard, NoCommandReplacesAProjectFileOrItsInput) {
  testing_support::TempDirectory temp;
  put_files();
  const std::string here = temp.path().string();
  const std::string up = "../" + temp.path().filename().string() + "/";
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {
      // Every data file of the project, by its name and in other letter cases.
      {{"export", "P1", "-o", "P1G.DTA"}},
      {{"export", "P1", "-o", "P1EA.DTA"}},
      {{"export", "P1", "-o", "P1EC.DTA"}},
      {{"export", "P1", "-o", "P1OE.DTA"}},
      {{"export", "P1", "-o", "P1OS.DTA"}},
      {{"export", "P1", "-o", "P1SC.DTA"}},
      {{"export", "P1", "-o", "p1ea.dta"}},
      {{"export", "P1", "-o", "P1sc.Dta"}},
      // Through other paths, of this project, another one, or one that has no files yet.
      {{"export", "P1", "-o", "./P1EA.DTA"}},
      {{"export", "P1", "-o", up + "P1SC.DTA"}},
      {{"export", "P1", "-o", here + "/P1OS.DTA"}},
      {{"export", "P1", "-o", "other/Q7EA.DTA"}},
      {{"export", "P1", "-o", "other-link/Q7EA.DTA"}},
      {{"export", "P1", "-o", "NEWEC.DTA"}},
      // The other files of the programs.
      {{"export", "P1", "-o", "CONFIG.DTA"}},
      {{"export", "P1", "-o", "./config.dta"}},
      {{"export", "P1", "-o", "LPT1.TXT"}},
      {{"export", "P1", "-o", "P1.LCK"}},
      {{"export", "P1", "-o", "P1OS.JNL"}},
      {{"export", "P1", "-o", "changes.journal.jsonl"}},
      // Links: a symbolic link to a data file, a hard link, CSV files among them.
      {{"export", "P1", "-o", "chart-link.xlsx"}},
      {{"export", "P1", "-o", "count-hard.xlsx"}},
      {{"export", "P1", "--format", "csv", "-o", "csv"}},
      // The printer file under the reports and print-pdf.
      {{"report", "P1", "--facilities", "-o", "LPT1.TXT"}},
      {{"report", "P1", "--facilities", "-o", "./lpt1.txt"}},
      {{"report", "P1", "--facilities", "-o", up + "LPT1.TXT"}},
      {{"report", "P1", "--facilities", "-o", "printer-link.txt"}},
      {{"report", "P1", "--facilities", "-o", "printer-hard.txt"}},
      {{"print-pdf", "-o", up + "LPT1.TXT"}},
      {{"print-pdf", "-o", "printer-hard.txt"}},
      // print-pdf's own input, reached through a hard link.
      {{"print-pdf", "notes.txt", "-o", "notes-hard.txt"}},
  };
  const std::map<std::string, std::string> before = tree();
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const testing_support::CommandOutcome outcome =
        testing_support::run_program(apps::mtmanal_command_line(), c.args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(": refused: the output "), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(tree(), before);
  }
}

TEST(OutputGuard, OrdinaryOutputsAreWritten) {
  testing_support::TempDirectory temp;
  put_files();
  const std::vector<std::vector<std::string>> cases = {
      {"export", "P1", "-o", "P1.xlsx"},       {"export", "P1", "-o", "EA.DTA.xlsx"},
      {"export", "P1", "-o", "other/P1.xlsx"}, {"report", "P1", "--facilities", "-o", "P1-report.txt"},
      {"print-pdf", "-o", "printout.pdf"},     {"print-pdf", "notes.txt", "-o", "other/notes.pdf"},
  };
  for (const std::vector<std::string>& args : cases) {
    const testing_support::CommandOutcome outcome =
        testing_support::run_program(apps::mtmanal_command_line(), args);
    EXPECT_EQ(outcome.status, 0) << args.back() << ": " << outcome.err;
    EXPECT_TRUE(fs::is_regular_file(args.back())) << args.back();
  }
}

// The names the programs give their files are the names the guard protects.
TEST(OutputGuard, ProtectsEveryFileTheProgramsName) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  const mtm::ObservationFiles observation(files, "Press1");
  const mtm::ChartFiles chart(files, "Press1");
  const std::string names[] = {chart.chart_name(),
                               chart.count_name(),
                               observation.observation_name(),
                               observation.summary_name(),
                               observation.count_name(),
                               observation.journal_name(),
                               mtm::facilities_file_name("Press1"),
                               frontend::project_lock_name("Press1"),
                               frontend::kConfigFileName,
                               frontend::kPrinterFileName};
  for (const std::string& name : names) {
    EXPECT_TRUE(frontend::protected_file_kind(name).has_value()) << name;
  }
  for (const std::string& name :
       {chart.chart_name(), observation.journal_name(), mtm::facilities_file_name("Press1")}) {
    EXPECT_TRUE(frontend::is_project_file(name, "PRESS1")) << name;
    EXPECT_FALSE(frontend::is_project_file(name, "Press")) << name;
  }
  for (const char* name :
       {"Press1.xlsx", "P1-chart.csv", "report.pdf", "LPT1.TXT.pdf", "DTA", "EA.DTA.txt"}) {
    EXPECT_FALSE(frontend::protected_file_kind(name).has_value()) << name;
  }
}

int print_pdf_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return frontend::run_print_pdf_command("mtmanal", args, *testing_support::memory_command_files, {});
}

// The in-memory files of the command tests refuse the same outputs by name.
TEST(OutputGuard, MemoryFilesRefuseByName) {
  for (const char* output : {"lpt1.txt", "./LPT1.TXT", "NOTES.TXT"}) {
    frontend::MemoryCommandFiles files;
    files.disk().put("LPT1.TXT", "PRINTED\r\n");
    files.disk().put("notes.txt", "NOTES\r\n");
    const testing_support::CommandOutcome outcome = testing_support::run_in_memory(
        "mtmanal", frontend::print_pdf_command(print_pdf_in_memory), {"notes.txt", "-o", output}, files);
    EXPECT_EQ(outcome.status, 1) << output;
    EXPECT_NE(outcome.err.find("refused"), std::string::npos) << outcome.err;
    EXPECT_TRUE(files.outputs().empty()) << output;
  }
}

}  // namespace
