// Programs killed with SIGKILL at every key of chart entry, chart editing, observation
// entry and summarization, and at every step of the summary store. A child process runs mtmanal headless
// against the real file system in a temporary directory and kills itself when it has taken k keys; the parent
// then opens the files as the programs do and checks that they hold every line the
// operator confirmed before the kill, and nothing half written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "frontend/files/record_fields.h"
#include "journal_fixture.h"
#include "mtm/chart_file.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"
#include "posix_fixture.h"

namespace {

using testing_support::run_mtmanal_and_exit;
using testing_support::TempDirectory;
using testing_support::write_file;

// Keys typed, and the number of keys after each confirmation.
struct Script {
  std::string keys = "  N\r";  // logo and welcome pauses, no introduction
  std::vector<size_t> marks;
  void answer(const std::string& text) { keys += text + "\r"; }
  void pause() { keys += " "; }
  void mark() { marks.push_back(keys.size()); }
  /// How many confirmations had been taken when the program was killed after `k` keys.
  size_t confirmed(size_t k) const {
    size_t n = 0;
    while (n < marks.size() && marks[n] <= k) ++n;
    return n;
  }
};

// Dies by SIGKILL when it is about to take key number `kill_at` (counted from 0), or when
// the script has run out (every script ends by quitting the program).
class KillingTerminal : public frontend::HeadlessTerminal {
 public:
  explicit KillingTerminal(size_t kill_at) : kill_at_(kill_at) {}
  frontend::Key read_key() override {
    if (static_cast<size_t>(keys_read()) == kill_at_ || keys_left() == 0) ::raise(SIGKILL);
    return HeadlessTerminal::read_key();
  }

 private:
  size_t kill_at_;
};

// Runs mtmanal in a child in the current directory and waits until it has been killed.
void run_killed_after(const Script& script, size_t k) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KillingTerminal terminal(k);
    terminal.type(script.keys);
    frontend::PosixDisk disk;
    run_mtmanal_and_exit(terminal, disk);  // status 0: the quit came before the kill
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  if (k == script.keys.size()) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the whole script: status " << status;
  } else {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "after " << k << " keys: status " << status;
  }
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// The chart as the review opens it: N and the left descriptions of lines 2 to N.
struct Chart {
  long n = 0;
  std::string part_names;
  std::vector<std::string> lines;
};

Chart read_chart() {
  frontend::PosixDisk disk;
  frontend::FileTable files(disk);
  mtm::ChartFiles chart(files, "P");
  Chart c;
  c.n = chart.open_existing();  // throws RunError: the test fails with it
  c.part_names = trimmed(mtm::decode_header(chart.read(1)).part_names);
  for (long r = 2; r <= c.n; ++r)
    c.lines.push_back(trimmed(mtm::decode_line(chart.read(r)).left_description));
  return c;
}

void put_chart(const std::vector<std::string>& lines) {
  frontend::MemoryDisk memory;
  std::vector<mtm::ChartLine> chart;
  for (const std::string& name : lines) {
    chart.push_back(name.substr(0, 2) == "H." ? chart_fixture::heading(name)
                                              : chart_fixture::left_only(name, 5));
  }
  chart_fixture::put_chart(memory, "P", chart_fixture::sample_header(), chart);
  for (const char* name : {"PEA.DTA", "PEC.DTA"}) write_file(name, memory.text(name));
}

// The project's journal after a kill: its whole entries replay to the files, at most the
// last one without its change (killed between entry and data).
void expect_journal_agrees() {
  frontend::PosixDisk disk;
  EXPECT_EQ(testing_support::journal_disagreement(disk, "P"), "");
}

// Every k from the first key to the last; `check` gets k and the confirmations taken, and
// the journal must agree with the files.
void kill_at_every_key(const Script& script, const std::function<void()>& set_up,
                       const std::function<void(size_t)>& check, long* files_checked) {
  for (size_t k = 0; k <= script.keys.size(); ++k) {
    TempDirectory dir;
    write_file("CONFIG.DTA", "0\r\n");
    set_up();
    run_killed_after(script, k);
    SCOPED_TRACE("killed after " + std::to_string(k) + " keys");
    try {
      check(script.confirmed(k));
      expect_journal_agrees();
    } catch (const frontend::RunError& e) {
      ADD_FAILURE() << "error " << e.code() << " opening the files after " << k << " keys";
    }
    ++*files_checked;
    if (::testing::Test::HasFailure()) return;
  }
}

// A chart of two elements and an earlier summary of three (OLD A to OLD C) beside it.
void put_chart_with_old_summary() {
  put_chart({"H. FIRST", "M1", "M2", "H. SECOND", "M3"});
  std::string old;
  for (const char* name : {"OLD A", "OLD B", "OLD C"}) {
    const frontend::Record r = mtm::encode_summary({name, 1, 5, 1});
    old.append(r.begin(), r.end());
  }
  write_file("POS.DTA", old);
  write_file("PSC.DTA", "4\r\n");
}

TEST(KilledPrograms, ChartEntryKeepsEveryConfirmedLine) {
  Script s;
  s.answer("P");
  s.answer("3");
  for (const char* a : {"", "", "", "NEW PART", "PNO", "D", "OP", "AN", "DATE", ""}) s.answer(a);
  s.mark();  // the header
  const int kLines = 3;
  for (int i = 1; i <= kLines; ++i) {
    s.answer("");  // no full review
    for (const std::string& a :
         {"LINE" + std::to_string(i), std::string("1"), std::string("M"), std::to_string(i) + ".5",
          std::string("0"), std::string(""), std::string("1"), std::string("R")}) {
      s.answer(a);
    }
    s.answer("");
    s.mark();
    s.answer(i < kLines ? "" : "N");
  }
  s.answer("8");
  long checked = 0;
  kill_at_every_key(
      s,
      [] {
        put_chart({"OLD1", "OLD2"});
      },
      [&](size_t confirmed) {
        const Chart c = read_chart();
        if (confirmed == 0) {
          EXPECT_EQ(c.n, 3);  // the earlier chart, whole
          EXPECT_EQ(c.part_names, "GEAR HOUSING");
          EXPECT_EQ(c.lines, (std::vector<std::string>{"OLD1", "OLD2"}));
          return;
        }
        EXPECT_EQ(c.part_names, "NEW PART");
        std::vector<std::string> expected;
        for (size_t i = 1; i < confirmed; ++i) expected.push_back("LINE" + std::to_string(i));
        EXPECT_EQ(c.lines, expected);
      },
      &checked);
  EXPECT_EQ(checked, static_cast<long>(s.keys.size()) + 1);
  RecordProperty("kill_points", static_cast<int>(checked));
}

// A new chart over an earlier one, killed between any two system calls of its file changes
// (inside a key too: the header over record 1, the counts, the lines, the commits). The
// files then hold the earlier chart, an empty one, or the new header with a first run of
// the new lines; a run not killed holds the whole new chart.
TEST(KilledPrograms, NewChartOverAnOldOneKilledAtEveryFileChange) {
  std::string keys = "  N\rP\r3\r\r\r\rNEW PART\rPNO\rD\rOP\rAN\rDATE\r\r";
  for (int i = 1; i <= 2; ++i)
    keys += "\rLINE" + std::to_string(i) + "\r1\rM\r1.5\r0\r\r1\rR\r\r" + (i < 2 ? "\r" : "N\r");
  keys += "8\r";
  long points = 0;
  for (long kill_at = 0;; ++kill_at) {
    SCOPED_TRACE("killed at step " + std::to_string(kill_at));
    TempDirectory dir;
    write_file("CONFIG.DTA", "0\r\n");
    put_chart({"OLD1", "OLD2", "OLD3"});
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      frontend::HeadlessTerminal terminal;
      terminal.type(keys);
      frontend::PosixDisk disk;
      long steps = 0;
      disk.between_steps([&](const char*) {
        if (steps++ == kill_at) ::raise(SIGKILL);
      });
      run_mtmanal_and_exit(terminal, disk);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    expect_journal_agrees();
    const Chart c = read_chart();
    if (c.n == 4) {
      EXPECT_EQ(c.part_names, "GEAR HOUSING");
      EXPECT_EQ(c.lines, (std::vector<std::string>{"OLD1", "OLD2", "OLD3"}));
    } else if (c.n >= 1) {
      EXPECT_EQ(c.part_names, "NEW PART");
      const std::vector<std::string> all = {"LINE1", "LINE2"};
      ASSERT_LE(c.n, 3);
      EXPECT_EQ(c.lines, std::vector<std::string>(all.begin(), all.begin() + (c.n - 1)));
    } else {
      EXPECT_EQ(c.n, 0) << "an empty chart";
    }
    ++points;
    if (!killed) {
      EXPECT_EQ(c.n, 3) << "a run not killed";
      break;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(points, 10);
  RecordProperty("kill_points", static_cast<int>(points));
}

TEST(KilledPrograms, ChartEditingKeepsEveryWrittenRecord) {
  Script s;
  for (const char* a : {"P", "3", "Y", "N", "3", "1", "EDITED", ""}) s.answer(a);
  s.mark();  // record 3 rewritten
  for (const char* a : {"Y", "9", "Y"}) s.answer(a);
  for (int i = 1; i <= 2; ++i) {
    for (const std::string& a :
         {"ADD" + std::to_string(i), std::string("1"), std::string("M"), std::string("7"), std::string("0"),
          std::string(""), std::string("1"), std::string(""), std::string("")}) {
      s.answer(a);
    }
    s.mark();
    s.answer(i < 2 ? "" : "N");
  }
  s.answer("10");
  s.answer("8");
  long checked = 0;
  kill_at_every_key(
      s,
      [] {
        put_chart({"L1", "L2", "L3", "L4", "L5"});
      },
      [&](size_t confirmed) {
        std::vector<std::string> expected{"L1", confirmed >= 1 ? "EDITED" : "L2", "L3", "L4", "L5"};
        for (size_t i = 2; i <= confirmed; ++i) expected.push_back("ADD" + std::to_string(i - 1));
        const Chart c = read_chart();
        EXPECT_EQ(c.part_names, "GEAR HOUSING");
        EXPECT_EQ(c.lines, expected);
      },
      &checked);
  EXPECT_EQ(checked, static_cast<long>(s.keys.size()) + 1);
  RecordProperty("kill_points", static_cast<int>(checked));
}

mtm::Observation read_observation() {
  frontend::PosixDisk disk;
  frontend::FileTable files(disk);
  mtm::ObservationFiles sheet(files, "P");
  sheet.open();
  return sheet.read_observation();
}

TEST(KilledPrograms, ObservationEntryWritesTheWholeRecordOrNothing) {
  Script s;
  for (const char* a : {"P", "5", "1", "NEW", "1", "D", "OP", "2", "DATE", "AN", "AP", "HR", "12", ""})
    s.answer(a);
  for (int c = 0; c < mtm::kCategoryCount; ++c) {
    for (int p = 1; p <= 3; ++p) s.answer("C" + std::to_string(c) + "P" + std::to_string(p));
    s.answer("");
  }
  s.mark();
  s.pause();
  s.answer("8");
  long checked = 0;
  kill_at_every_key(
      s,
      [] {
        mtm::Observation old;
        old.part_name = "OLD";
        for (auto& category : old.categories) category = {"OLD", "OLD", "OLD"};
        const frontend::Record r = mtm::encode_observation(old);
        write_file("POE.DTA", std::string(r.begin(), r.end()));
      },
      [&](size_t confirmed) {
        const mtm::Observation o = read_observation();
        const bool is_new = confirmed == 1;
        EXPECT_EQ(trimmed(o.part_name), is_new ? "NEW" : "OLD");
        EXPECT_EQ(o.completions, is_new ? 12 : 0);
        for (int c = 0; c < mtm::kCategoryCount; ++c) {
          EXPECT_EQ(trimmed(o.categories[static_cast<size_t>(c)][2]),
                    is_new ? "C" + std::to_string(c) + "P3" : "OLD");
        }
      },
      &checked);
  EXPECT_EQ(checked, static_cast<long>(s.keys.size()) + 1);
  RecordProperty("kill_points", static_cast<int>(checked));
}

TEST(KilledPrograms, SummarizationLeavesTheEarlierOrTheNewSummary) {
  Script s;
  for (const char* a : {"P", "5", "2", "Y", "10", "1", "1", "3", "2"}) s.answer(a);
  s.mark();
  s.pause();
  s.answer("8");
  long checked = 0;
  kill_at_every_key(
      s, [] { put_chart_with_old_summary(); },
      [&](size_t confirmed) {
        frontend::PosixDisk disk;
        frontend::FileTable files(disk);
        mtm::ObservationFiles sheet(files, "P");
        sheet.open();
        const float m = sheet.read_count();
        std::vector<std::string> names;
        for (long k = 1; k < m; ++k) names.push_back(trimmed(sheet.read_summary(k).name));
        if (confirmed == 0) {
          EXPECT_EQ(names, (std::vector<std::string>{"OLD A", "OLD B", "OLD C"}));
        } else {
          EXPECT_EQ(names, (std::vector<std::string>{"H. FIRST", "H. SECOND"}));
          EXPECT_EQ(sheet.read_summary(2).occurrences_per_cycle, 1.5f);
        }
      },
      &checked);
  EXPECT_EQ(checked, static_cast<long>(s.keys.size()) + 1);
  RecordProperty("kill_points", static_cast<int>(checked));
}

// Summarization killed between any two system calls of its store: the journal, the element
// summary file and the count file, each written to a temporary file and renamed, then the
// journal removed. The next open finds the earlier summary or the new one, whole, and
// leaves no journal.
TEST(KilledPrograms, SummaryStoreKilledAtEveryStep) {
  const std::string keys = "  N\rP\r5\r2\rY\r10\r1\r1\r3\r2\r 8\r";
  long points = 0;
  for (long kill_at = 0;; ++kill_at) {
    SCOPED_TRACE("killed at step " + std::to_string(kill_at));
    TempDirectory dir;
    write_file("CONFIG.DTA", "0\r\n");
    put_chart_with_old_summary();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      frontend::HeadlessTerminal terminal;
      terminal.type(keys);
      frontend::PosixDisk disk;
      long steps = 0;
      disk.between_steps([&](const char*) {
        if (steps++ == kill_at) ::raise(SIGKILL);
      });
      run_mtmanal_and_exit(terminal, disk);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    frontend::PosixDisk disk;
    frontend::FileTable files(disk);
    mtm::ObservationFiles sheet(files, "P");
    sheet.open();
    const float m = sheet.read_count();
    std::vector<std::string> names;
    for (long k = 1; k < m; ++k) names.push_back(trimmed(sheet.read_summary(k).name));
    if (names != std::vector<std::string>{"OLD A", "OLD B", "OLD C"}) {
      EXPECT_EQ(names, (std::vector<std::string>{"H. FIRST", "H. SECOND"}));
      EXPECT_EQ(sheet.read_summary(2).occurrences_per_cycle, 1.5f);
      EXPECT_EQ(trimmed(sheet.read_summary(3).name), "OLD C") << "records beyond the new summary stay";
    } else {
      EXPECT_TRUE(killed) << "a whole run stores the new summary";
    }
    EXPECT_FALSE(std::filesystem::exists("POS.JNL"));
    expect_journal_agrees();
    ++points;
    if (!killed || ::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(points, 10);
  RecordProperty("kill_points", static_cast<int>(points));
}

}  // namespace
