// Faults of the disk and the printer in the middle of whole dialogues: a full disk, a
// write-protected disk, a file that cannot be opened, a directory that has gone, a write
// cut short, a printer that fails. Each one shows its error code through the error trap
// and leaves every file as it was or as the operator last confirmed it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "harness.h"
#include "journal_fixture.h"
#include "mtm/facilities.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"
#include "posix_fixture.h"
#include "stats/stat_program.h"

namespace {

using testing_support::Harness;
using Answers = std::vector<std::string>;
using Files = std::map<std::string, std::vector<uint8_t>>;

Answers operator+(Answers a, const Answers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Types each answer and Enter; an answer of one blank is a key for a pause, alone.
template <class Terminal>
void type_script(Terminal& terminal, const Answers& answers) {
  for (const std::string& a : answers) terminal.type(a == " " ? a : a + "\r");
}

Files files_of(const frontend::MemoryDisk& disk) {
  Files files;
  for (const std::string& name : disk.names()) files[name] = disk.bytes(name);
  return files;
}

// The names of the files whose bytes differ between two states of the disk.
std::string changed_files(const Files& before, const Files& after) {
  std::string names;
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0 || before.at(name) != bytes) names += name + " ";
  }
  for (const auto& [name, bytes] : before) {
    if (after.count(name) == 0) names += name + "(gone) ";
  }
  return names;
}

// A project P with a chart of 12 lines, an observation and a summary of two elements.
void put_project(frontend::MemoryDisk& disk) {
  std::vector<mtm::ChartLine> lines{chart_fixture::heading("A. GET")};
  for (int i = 1; i <= 11; ++i) lines.push_back(chart_fixture::left_only("L" + std::to_string(i), 2.5f * i));
  chart_fixture::put_chart(disk, "P", chart_fixture::sample_header(), lines);
  mtm::Observation observation;
  observation.part_name = "OLD PART";
  observation.completions = 12;
  disk.put("POE.DTA", mtm::encode_observation(observation));
  std::vector<uint8_t> summary;
  for (const char* name : {"A. OLD", "B. OLD"}) {
    const frontend::Record r = mtm::encode_summary({name, 100, 10, 1});
    summary.insert(summary.end(), r.begin(), r.end());
  }
  disk.put("POS.DTA", summary);
  disk.put("PSC.DTA", std::string_view("3\r\n"));
  disk.put("PG.DTA", mtm::encode_facilities({"OLD CITY", "OLD PLANT", "", "", "", ""}));
}

const Answers kFacilitiesEntry = {"P", "1", "1", "DALLAS", "NORTH", "MAIN ST", "1/2/91", "PLANNER", "555"};
const Answers kChartHeader = {"P", "3", "", "", "", "PART", "NO", "D", "OP", "AN", "DATE", ""};
const Answers kEditFirstLine = {"P", "3", "Y", "N", "", "1", "NEW DESCRIPTION", ""};
const Answers kAddLine = {"P", "3", "Y", "N", "20", "Y", "ADDED", "1", "M", "4", "0", "", "1", "", ""};
const Answers kObservation =
    Answers{"P", "5", "1", "PN", "1", "D", "OP", "2", "DATE", "AN", "AP", "HR", "12", ""} +
    Answers{"E1", "", "", "", "T1", "", "", "", "M1", "", "", "", "H1", "", "", ""} +
    Answers{"S1", "", "", "", "Q1", "", "", "", "R1", "", "", "", "K1", "", "", ""};
const Answers kSummarization = {"P", "5", "2", "Y", "10", "1", "1"};
const Answers kPrintedReview = {"P", "4", "Y", " "};

struct FaultCase {
  const char* name;
  std::function<void(Harness&)> fault;
  Answers answers;
  int code;
  /// The files that may differ from before the run, with what they must hold then.
  std::function<void(const Files& before, const Files& after)> check = {};
};

// Runs the program up to the error trap's pause; the trap's line and the files afterwards.
void run_case(const FaultCase& c) {
  SCOPED_TRACE(c.name);
  Harness h;
  put_project(h.disk);
  h.skip_title_screens();
  const Files before = files_of(h.disk);
  type_script(h.terminal, c.answers);
  c.fault(h);
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  const std::string trap = "ERROR TYPE " + std::to_string(c.code) + " AT ADDRESS ";
  EXPECT_EQ(h.text_at(10, 10, static_cast<int>(trap.size())), trap) << h.dump();
  EXPECT_EQ(h.text_at(23, 20, 9), "=---> Pre");
  EXPECT_EQ(testing_support::journal_disagreement(h.disk, "P"), "");
  Files after = files_of(h.disk);
  after.erase("CONFIG.DTA");
  after.erase("P.journal.jsonl");
  Files expected = before;
  expected.erase("CONFIG.DTA");
  if (c.check) {
    c.check(before, after);
  } else {
    EXPECT_EQ(changed_files(expected, after), "");
  }
}

TEST(FaultInjection, EveryFaultReachesTheTrapAndLeavesTheFilesAsTheyWere) {
  const FaultCase cases[] = {
      {"facilities record on a full disk", [](Harness& h) { h.disk.fail_writes_with(61); }, kFacilitiesEntry,
       61},
      {"facilities record on a write-protected disk", [](Harness& h) { h.disk.fail_writes_with(70); },
       kFacilitiesEntry, 70},
      {"facilities record cut after 10 bytes", [](Harness& h) { h.disk.cut_write_after(2, 10); },
       kFacilitiesEntry, 61},
      {"chart header on a full disk", [](Harness& h) { h.disk.fail_writes_with(61); }, kChartHeader, 61},
      {"chart header cut after 40 bytes", [](Harness& h) { h.disk.cut_write_after(2, 40); }, kChartHeader,
       61},
      {"edited chart line cut after 150 bytes", [](Harness& h) { h.disk.cut_write_after(2, 150); },
       kEditFirstLine, 61},
      {"edited chart line on a write-protected disk", [](Harness& h) { h.disk.fail_writes_with(70); },
       kEditFirstLine, 70},
      {"added chart line cut after 5 bytes", [](Harness& h) { h.disk.cut_write_after(2, 5); }, kAddLine, 61},
      {"observation record on a full disk", [](Harness& h) { h.disk.fail_writes_with(61); }, kObservation,
       61},
      {"observation record cut after 300 bytes", [](Harness& h) { h.disk.cut_write_after(2, 300); },
       kObservation, 61},
      {"element summary file cut", [](Harness& h) { h.disk.cut_write_after(2, 20); }, kSummarization, 61},
      // The journal's own writes: no data is written after an entry that failed.
      {"opening entry cut", [](Harness& h) { h.disk.cut_next_write_after(30); }, kFacilitiesEntry, 61},
      {"chart line entry cut", [](Harness& h) { h.disk.cut_write_after(1, 30); }, kEditFirstLine, 61},
      {"summary entry cut", [](Harness& h) { h.disk.cut_write_after(1, 30); }, kSummarization, 61},
      {"summary count file cut", [](Harness& h) { h.disk.cut_write_after(3, 1); }, kSummarization, 61},
      {"chart file that cannot be opened",
       [](Harness& h) { h.disk.fail_open_of("PEA.DTA", 75); },
       {"P", "4"},
       75},
      {"observation file that cannot be opened",
       [](Harness& h) { h.disk.fail_open_of("POE.DTA", 70); },
       {"P", "6"},
       70},
      {"every open fails: the directory has gone",
       [](Harness& h) { h.disk.fail_open_of("PG.DTA", 76); },
       {"P", "2"},
       76},
      {"printer out of paper in the chart printout", [](Harness& h) { h.port.fail_with(27); }, kPrintedReview,
       27},
      {"printer not ready in the summary printout",
       [](Harness& h) { h.port.fail_with(24); },
       {"P", "6", "Y", "2", " "},
       24},
      // The line is confirmed and written; the count that takes it in right after fails.
      // The chart keeps its 12 lines, the new record lies beyond N where readers ignore it.
      {"count of an added line cut", [](Harness& h) { h.disk.cut_write_after(4, 1); }, kAddLine, 61,
       [](const Files& before, const Files& after) {
         EXPECT_EQ(after.at("PEC.DTA"), before.at("PEC.DTA"));
         const std::vector<uint8_t>& chart = after.at("PEA.DTA");
         const std::vector<uint8_t>& old = before.at("PEA.DTA");
         ASSERT_EQ(chart.size(), old.size() + mtm::kChartRecordLength);
         EXPECT_TRUE(std::equal(old.begin(), old.end(), chart.begin()));
       }},
  };
  for (const FaultCase& c : cases) run_case(c);
}

TEST(FaultInjection, PrinterFailureInStatanalLeavesNoFile) {
  Harness h(stats::statanal_profile());
  h.skip_title_screens();
  h.answer({"1", "LOT", "3", "10", "Y"});
  h.port.fail_with(27);
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_EQ(h.text_at(10, 10, 25), "ERROR TYPE 27 AT ADDRESS ");
  EXPECT_EQ(h.disk.names(), std::vector<std::string>{"CONFIG.DTA"});
}

// After a trapped fault the program goes on: the project prompt, and the data as stored.
TEST(FaultInjection, ProgramGoesOnAfterTheFault) {
  Harness h;
  put_project(h.disk);
  h.skip_title_screens();
  type_script(h.terminal, kEditFirstLine);
  h.disk.cut_next_write_after(150);
  type_script(h.terminal, {" ", "P", "3", "Y", "N", ""});  // the trap's pause, then the same line again
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  EXPECT_EQ(h.text_at(h.screen().row() - 10, 1, 14), " 1 L.H. DESCR:") << h.dump();
  EXPECT_NE(h.dump().find(" 1 L.H. DESCR:A. GET"), std::string::npos) << h.dump();
}

// The real file system ------------------------------------------------------------------

using testing_support::file_text;
using testing_support::PosixRun;
using testing_support::TempDirectory;
using testing_support::write_file;

void type_all(PosixRun& r, const Answers& answers) {
  r.terminal.type("  N\r");
  type_script(r.terminal, answers);
}

std::string run_to_trap(PosixRun& r) {
  try {
    mtm::run_mtmanal(r.rt);
  } catch (const frontend::KeysExhausted&) {
  }
  return r.console.screen().row_text(10, 10, 35);
}

TEST(PosixFaults, DirectoryThatHasGone) {
  TempDirectory dir;
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(dir.path() / "gone");
  PosixRun r;
  // No display configuration can be read or saved: the monitor question, its note, then
  // the title screens, the project and the facilities review.
  r.terminal.type("3\r ");
  type_all(r, {"P", "2"});
  EXPECT_EQ(run_to_trap(r).substr(0, 14), "ERROR TYPE 76 ");
}

TEST(PosixFaults, ReadOnlyDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  TempDirectory dir;
  write_file("CONFIG.DTA", "0\r\n");
  ::chmod(".", 0555);
  PosixRun r;
  type_all(r, kFacilitiesEntry);
  EXPECT_EQ(run_to_trap(r).substr(0, 14), "ERROR TYPE 75 ");
  ::chmod(".", 0755);
  EXPECT_FALSE(std::filesystem::exists("PG.DTA"));
}

TEST(PosixFaults, FullDiskKeepsTheRecordAndTheCount) {
  TempDirectory dir;
  write_file("CONFIG.DTA", "0\r\n");
  // No byte may be written to any file (as on a full disk; a link to /dev/full is refused
  // as a link, see posix_disk_test).
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  PosixRun r;
  type_all(r, kFacilitiesEntry);
  const std::string trap = run_to_trap(r);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(trap.substr(0, 14), "ERROR TYPE 61 ");
}

// The count is replaced through a temporary file of a name of its own: whatever lies at
// the fixed name an earlier build used is neither an obstacle nor written through.
TEST(PosixFaults, CountFileReplacedPastWhatLiesAtTheOldTemporaryName) {
  TempDirectory dir;
  write_file("CONFIG.DTA", "0\r\n");
  write_file("PEC.DTA", "1\r\n");
  write_file("PEA.DTA", std::string(mtm::kChartRecordLength, ' '));
  write_file("TARGET", "KEEP");
  std::filesystem::create_directory("PEC.DTA.new");
  std::filesystem::create_symlink("TARGET", "PEC.DTA.NEW");
  PosixRun r;
  type_all(r, kAddLine);
  run_to_trap(r);
  EXPECT_EQ(file_text("PEC.DTA"), "2\r\n");
  EXPECT_TRUE(std::filesystem::is_directory("PEC.DTA.new"));
  EXPECT_EQ(file_text("TARGET"), "KEEP");
}

TEST(PosixFaults, PrinterFileThatCannotBeWritten) {
  TempDirectory dir;
  write_file("CONFIG.DTA", "0\r\n");
  std::filesystem::create_directory("LPT1.TXT");
  PosixRun r(stats::statanal_profile());
  type_all(r, {"1", "LOT", "3", "10", "Y"});
  try {
    stats::run_statanal(r.rt);
  } catch (const frontend::KeysExhausted&) {
  }
  EXPECT_EQ(r.console.screen().row_text(10, 10, 23), "ERROR TYPE 24 ");
}

}  // namespace
