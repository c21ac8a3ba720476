// Power cuts at every change of a session on the in-memory disk, which keeps in its page
// cache whatever no sync or commit has made durable. The program commits whenever it waits
// for the operator; the operator types each answer ahead in one go. After a cut the files
// must open, hold every line confirmed before the last wait, and never a count claiming a
// record that is not on the disk.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "harness.h"
#include "journal_fixture.h"
#include "mtm/chart_file.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

struct PowerCut {};

// Keys come as typed ahead answer by answer: the program finds no key waiting at the
// start of each answer, and then the whole answer.
class AnswerByAnswerTerminal : public frontend::HeadlessTerminal {
 public:
  bool key_waiting() override { return !at_answer_start_ && HeadlessTerminal::key_waiting(); }
  frontend::Key read_key() override {
    const frontend::Key k = HeadlessTerminal::read_key();
    at_answer_start_ = k == frontend::key::kEnter || k == ' ';
    return k;
  }

 private:
  bool at_answer_start_ = true;
};

Files all_files(const frontend::MemoryDisk& disk) {
  Files files;
  for (const std::string& name : disk.names()) files[name] = disk.bytes(name);
  return files;
}

// A disk holding `files` after the next open of the summary (a journal completed or dropped).
Files recovered(const Files& files) {
  frontend::MemoryDisk disk;
  for (const auto& [name, bytes] : files) disk.put(name, bytes);
  frontend::FileTable table(disk);
  mtm::ObservationFiles(table, "P").open();
  return all_files(disk);
}

std::vector<uint8_t> file_of(const Files& files, const std::string& name) {
  auto it = files.find(name);
  return it == files.end() ? std::vector<uint8_t>{} : it->second;
}

std::vector<uint8_t> record_of(const Files& files, long r, size_t length) {
  const std::vector<uint8_t> bytes = file_of(files, "PEA.DTA");
  const size_t at = static_cast<size_t>(r - 1) * length;
  if (bytes.size() < at + length) return {};
  return std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                              bytes.begin() + static_cast<long>(at + length));
}

long chart_count(frontend::Disk& disk) {
  frontend::FileTable files(disk);
  return mtm::ChartFiles(files, "P").open_existing();
}

// The chart after the cut: opens; its count claims only records on the disk, at least
// those of the last wait; each record is as it was at the last wait or at the cut.
void check_chart(frontend::MemoryDisk& disk, const Files& waited, const Files& cut) {
  if (file_of(waited, "PEC.DTA").empty() && !disk.exists("PEC.DTA")) return;
  const long n = chart_count(disk);  // a RunError fails the test
  frontend::MemoryDisk at_wait;
  for (const auto& [name, bytes] : waited) at_wait.put(name, bytes);
  const long waited_n = file_of(waited, "PEC.DTA").empty() ? 0 : chart_count(at_wait);
  const Files now = all_files(disk);
  // A new chart begun after the wait (its count emptied before its header) may be durable.
  frontend::MemoryDisk at_cut;
  for (const auto& [name, bytes] : cut) at_cut.put(name, bytes);
  const bool new_chart = !file_of(cut, "PEC.DTA").empty() && chart_count(at_cut) < waited_n;
  if (!new_chart) {
    EXPECT_GE(n, waited_n) << "a line confirmed before the last wait is lost";
  }
  ASSERT_GE(file_of(now, "PEA.DTA").size(), static_cast<size_t>(n) * mtm::kChartRecordLength)
      << "the count claims records not on the disk";
  for (long r = 1; r <= n; ++r) {
    const auto record = record_of(now, r, mtm::kChartRecordLength);
    EXPECT_TRUE(record == record_of(waited, r, mtm::kChartRecordLength) ||
                record == record_of(cut, r, mtm::kChartRecordLength))
        << "record " << r << " neither as at the last wait nor as at the cut";
  }
}

// The summary pair and the observation after the cut: as at the last wait or at the cut.
void check_sheet(frontend::MemoryDisk& disk, const Files& waited, const Files& cut) {
  frontend::FileTable files(disk);
  mtm::ObservationFiles(files, "P").open();
  files.close_all();
  const Files now = all_files(disk);
  const Files before = recovered(waited);
  const Files after = recovered(cut);
  for (const char* name : {"POE.DTA", "PSC.DTA"}) {
    EXPECT_TRUE(file_of(now, name) == file_of(before, name) || file_of(now, name) == file_of(after, name))
        << name;
  }
  const auto pair_of = [](const Files& f) {
    return std::make_pair(file_of(f, "PSC.DTA"), file_of(f, "POS.DTA"));
  };
  EXPECT_TRUE(pair_of(now) == pair_of(before) || pair_of(now) == pair_of(after)) << "summary pair mixed";
  EXPECT_EQ(now.count("POS.JNL"), 0u);
}

struct Session {
  const char* what;
  std::function<void(frontend::MemoryDisk&)> set_up;
  std::string keys;
};

void put_old_chart(frontend::MemoryDisk& disk) {
  chart_fixture::put_chart(disk, "P", chart_fixture::sample_header(),
                           {chart_fixture::heading("H. FIRST"), chart_fixture::left_only("M1", 5),
                            chart_fixture::left_only("M2", 7), chart_fixture::heading("H. SECOND"),
                            chart_fixture::left_only("M3", 9)});
}

void put_old_summary(frontend::MemoryDisk& disk) {
  std::vector<uint8_t> old;
  for (const char* name : {"OLD A", "OLD B", "OLD C"}) {
    const frontend::Record r = mtm::encode_summary({name, 1, 5, 1});
    old.insert(old.end(), r.begin(), r.end());
  }
  disk.put("POS.DTA", old);
  disk.put("PSC.DTA", "4\r\n");
}

std::string line_keys(const std::string& name) {
  return name + "\r1\rM\r2.5\r0\r\r1\rR\r\r";
}

const Session kSessions[] = {
    {"chart entry over an earlier chart", put_old_chart,
     "P\r3\r\r\r\rNEW\rPNO\rD\rOP\rAN\rDATE\r\r\r" + line_keys("L1") + "\r\r" + line_keys("L2") + "\r\r" +
         line_keys("L3") + "N\r8\r"},
    {"chart editing: a line, then two added", put_old_chart,
     "P\r3\rY\rN\r3\r1\rEDITED\r\rY\r9\rY\r" + line_keys("ADD1") + "\r" + line_keys("ADD2") + "N\r10\r8\r"},
    {"observation entry", [](frontend::MemoryDisk&) {},
     "P\r5\r1\rNEW\r1\rD\rOP\r2\rDATE\rAN\rAP\rHR\r12\r\r" + std::string(8 * 4, '\r') + " 8\r"},
    {"summarization over an earlier summary",
     [](frontend::MemoryDisk& disk) {
       put_old_chart(disk);
       put_old_summary(disk);
     },
     "P\r5\r2\rY\r10\r1\r1\r3\r2\r 8\r"},
};

TEST(PowerCut, EverySessionSurvivesACutAtEveryChange) {
  for (const Session& session : kSessions) {
    SCOPED_TRACE(session.what);
    long cuts = 0;
    for (long cut_at = 0;; ++cut_at) {
      SCOPED_TRACE("power cut before change " + std::to_string(cut_at));
      AnswerByAnswerTerminal terminal;
      frontend::ManualClock clock;
      frontend::Console console(terminal, clock);
      frontend::MemoryDisk disk;
      disk.put("CONFIG.DTA", "0\r\n");
      session.set_up(disk);
      frontend::FileTable files(disk);
      frontend::MemoryPrinterPort port;
      frontend::Printer printer(port);
      frontend::Runtime rt{mtm::mtmanal_profile(), console, files, printer};
      Files waited = all_files(disk);
      Files at_cut;
      console.set_before_wait([&] {
        disk.commit();
        waited = all_files(disk);
      });
      long changes = 0;
      disk.before_each_change([&] {
        if (changes++ != cut_at) return;
        at_cut = all_files(disk);
        disk.power_cut();
        throw PowerCut{};
      });
      terminal.type("  N\r" + session.keys);
      bool was_cut = false;
      try {
        mtm::run_mtmanal(rt);
      } catch (const PowerCut&) {
        was_cut = true;
      }
      disk.before_each_change(nullptr);
      if (!was_cut) {
        EXPECT_GT(cuts, 5);
        break;
      }
      ++cuts;
      try {
        check_chart(disk, waited, at_cut);
        check_sheet(disk, waited, at_cut);
        // The cut drops the data of every change since the last commit; their entries trail.
        EXPECT_EQ(testing_support::journal_disagreement(disk, "P", SIZE_MAX), "")
            << "the journal after the cut";
      } catch (const frontend::RunError& e) {
        ADD_FAILURE() << "error " << e.code() << " opening the files after the cut";
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Without the commits at waits the last count does not survive (a closed file is synced, so
// the records may, and the journal commits a group before writing a file of it again): the
// test's disk does drop what is not durable, and so the test above proves the commits.
TEST(PowerCut, WithoutCommitsTheSessionIsLost) {
  testing_support::Harness h;
  put_old_chart(h.disk);
  h.skip_title_screens();
  const Files before = all_files(h.disk);
  h.type(kSessions[1].keys);
  EXPECT_TRUE(h.run(mtm::run_mtmanal));
  EXPECT_EQ(h.disk.text("PEC.DTA"), "8\r\n");
  h.disk.power_cut();
  EXPECT_NE(h.disk.text("PEC.DTA"), "8\r\n");
  EXPECT_NE(file_of(all_files(h.disk), "PEC.DTA"), file_of(before, "PEC.DTA")) << "committed by the journal";
}

}  // namespace
