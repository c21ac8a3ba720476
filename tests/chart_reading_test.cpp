// The chart as readers see it while a whole chart is replaced: export, check and report of
// the project at every cut of an import's commit (a kill, a power cut), and the command-line
// readers and the review's snapshot with the import run at every moment between their reads;
// each sees the old chart or the new one, never the files of both, and writes nothing.
#include "mtm/chart_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "apps/posix_card_system.h"
#include "card_fixture.h"
#include "chart_fixture.h"
#include "command_run.h"
#include "frontend/files/read_only_disk.h"
#include "mtm/chart_file.h"
#include "mtm/commands/check_command.h"
#include "mtm/commands/export_command.h"
#include "mtm/commands/import_command.h"
#include "mtm/commands/report_command.h"

namespace mtm {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kColumns =
    "Left description,Left frequency,Left motion,Left TMU,Right TMU,Right motion,Right frequency,Right "
    "description\n";

struct Killed {};

int export_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return run_export_command(args, *testing_support::memory_command_files, apps::PosixCardSystem{});
}
int check_in_memory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const card_fixture::FakeCardSystem cards;
  return run_check_command(args, *testing_support::memory_command_files, cards, out, err);
}
int report_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return run_report_command(args, *testing_support::memory_command_files, err, {});
}

// What export, check and report of P1 show: every output and every stream.
std::string what_readers_show(frontend::MemoryCommandFiles& files) {
  std::ostringstream shown;
  const std::pair<frontend::Command, std::vector<std::string>> readers[] = {
      {export_command(export_in_memory), {"P1", "-o", "p1.csv"}},
      {check_command(check_in_memory), {"P1", "--format", "json"}},
      {report_command(report_in_memory), {"P1", "--chart", "-o", "p1.txt"}}};
  for (const auto& [command, args] : readers) {
    const testing_support::CommandOutcome o = testing_support::run_in_memory("mtmanal", command, args, files);
    shown << command.name << " " << o.status << "\n" << o.out << o.err;
  }
  for (const auto& [path, bytes] : files.outputs()) shown << path << "\n" << bytes << "\n";
  return shown.str();
}

// Every file of the disk with its bytes.
std::map<std::string, Bytes> all_files(const frontend::MemoryDisk& disk) {
  std::map<std::string, Bytes> files;
  for (const std::string& name : disk.names()) files[name] = disk.bytes(name);
  return files;
}

// An import of `csv` into P1 over `files`, killed at change `kill_at` (0: never).
int import_killed_at(frontend::MemoryCommandFiles& files, const std::string& csv, int kill_at) {
  const card_fixture::FakeCardSystem cards;
  const ImportSystem system{cards,
                            [&](const std::string&) { return std::optional<std::string>(csv); },
                            {"analyst", "bench", "mtmanal", "test"}};
  int changes = 0;
  files.disk().before_each_change([&] {
    if (++changes == kill_at) throw Killed{};
  });
  std::ostringstream out, err;
  try {
    run_import_command({"P1", "in.csv", "--replace"}, files, system, out, err);
  } catch (const Killed&) {
  }
  files.disk().before_each_change({});
  return changes;
}

struct Chart {
  ChartHeader header;
  std::vector<ChartLine> lines;
};

// The import's CSV of a chart without a header.
std::string csv_of(const std::vector<ChartLine>& lines) {
  std::string csv = kColumns;
  for (const ChartLine& line : lines) {
    csv += line.left_description + "," + std::to_string(line.left_frequency) + "," + line.left_motion + "," +
           (line.left_motion.empty() ? "" : "1") + ",,,,\n";
  }
  return csv;
}

// Blank headers as the import writes them without one: the same count and header leave only the lines to
// tell.
const Chart kOld{{}, {chart_fixture::left_only("old", 5)}};
// The two new charts: another header and count, and the same count and header with other lines.
const std::vector<ChartLine> kOtherCount = {chart_fixture::heading("NEW"), chart_fixture::left_only("a", 1),
                                            chart_fixture::left_only("b", 1)};
const std::vector<ChartLine> kSameCount = {chart_fixture::left_only("new", 1)};

void put_old(frontend::MemoryDisk& disk, const ChartHeader& header, const std::vector<ChartLine>& lines) {
  chart_fixture::put_chart(disk, "P1", header, lines);
}

// The old project, and with `new_lines` imported into it to the end (0: not imported).
void put_project(frontend::MemoryCommandFiles& files, const std::vector<ChartLine>* new_lines) {
  put_old(files.disk(), kOld.header, kOld.lines);
  if (new_lines) import_killed_at(files, csv_of(*new_lines), 0);
  files.disk().release_project();
}

// What the readers show of the old project, or of the project after a whole import.
std::string shown_for(const std::vector<ChartLine>* new_lines) {
  frontend::MemoryCommandFiles files;
  put_project(files, new_lines);
  return what_readers_show(files);
}

TEST(ChartReading, ExportCheckAndReportShowTheOldChartOrTheNewAtEveryCutOfAnImport) {
  const std::string old_shown = shown_for(nullptr);
  const std::string new_shown = shown_for(&kOtherCount);
  ASSERT_NE(old_shown, new_shown);
  for (bool power_cut : {false, true}) {
    int olds = 0, news = 0;
    for (int kill_at = 1;; ++kill_at) {
      SCOPED_TRACE("kill at change " + std::to_string(kill_at) + (power_cut ? ", power cut" : ""));
      frontend::MemoryCommandFiles files;
      put_old(files.disk(), kOld.header, kOld.lines);
      const bool completed = import_killed_at(files, csv_of(kOtherCount), kill_at) < kill_at;
      if (power_cut) files.disk().power_cut();
      files.disk().release_project();
      const auto before = all_files(files.disk());
      const std::string shown = what_readers_show(files);
      EXPECT_TRUE(shown == old_shown || shown == new_shown) << shown;
      olds += shown == old_shown;
      news += shown == new_shown;
      EXPECT_EQ(all_files(files.disk()), before) << "a reader wrote";
      if (completed) break;
      ASSERT_LT(kill_at, 200);
    }
    EXPECT_GT(olds, 0);
    // Without a power cut, journals left whole as well as the completed import; a power cut
    // keeps nothing of the import before its last commit.
    EXPECT_GT(news, power_cut ? 0 : 1);
  }
}

// A disk whose `at`-th open first runs `meanwhile` (another instance's work between two reads).
class InterruptedDisk : public frontend::Disk {
 public:
  InterruptedDisk(frontend::Disk& disk, int at, std::function<void()> meanwhile)
      : disk_(disk), at_(at), meanwhile_(std::move(meanwhile)) {}
  std::unique_ptr<frontend::DiskFile> open(const std::string& name, frontend::OpenHow how) override {
    if (++opens_ == at_) meanwhile_();
    return disk_.open(name, how);
  }
  void replace(const std::string& name, const Bytes& bytes) override { disk_.replace(name, bytes); }
  void remove(const std::string& name) override { disk_.remove(name); }
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }
  void claim_project(const std::string& project) override { disk_.claim_project(project); }
  bool interrupted() const { return opens_ >= at_; }

 private:
  frontend::Disk& disk_;
  int at_;
  int opens_ = 0;
  std::function<void()> meanwhile_;
};

// The chart files as the review's snapshot gives them: records 1 to N, and N.
ChartPair review_snapshot(frontend::Disk& disk) {
  frontend::FileTable files(disk);
  ChartFiles chart(files, "P1");
  const long n = chart.open_snapshot();
  ChartPair pair{Bytes(), std::nullopt};
  for (long k = 1; k <= n; ++k) {
    const frontend::Record record = chart.read(k);
    pair.chart->insert(pair.chart->end(), record.begin(), record.end());
  }
  const std::string count = std::to_string(n);
  pair.count = Bytes(count.begin(), count.end());
  chart.close();
  return pair;
}

ChartPair pair_read_only(frontend::Disk& disk) {
  frontend::ReadOnlyDisk read_only(disk);
  return read_chart_pair(read_only, "P1");
}

ChartPair as_count_number(ChartPair pair) {
  const std::string text(pair.count->begin(), pair.count->end());
  const std::string number = std::to_string(std::stol(text));
  pair.count = Bytes(number.begin(), number.end());
  return pair;
}

// The import runs (killed at each of its changes, or to the end) between any two reads of
// a reader on another instance; the import's instance keeps the lock, as a writer still at work.
TEST(ChartReading, AReaderInterruptedByAnImportAnywhereTakesTheOldChartOrTheNew) {
  struct Reader {
    const char* name;
    ChartPair (*read)(frontend::Disk&);
    bool count_as_number;
  };
  const Reader readers[] = {{"command-line reader", pair_read_only, false},
                            {"review", review_snapshot, true}};
  for (const std::vector<ChartLine>& new_lines : {kOtherCount, kSameCount}) {
    frontend::MemoryCommandFiles expected;
    put_project(expected, nullptr);
    ChartPair old_pair{expected.disk().bytes("P1EA.DTA"), expected.disk().bytes("P1EC.DTA")};
    put_project(expected, &new_lines);
    ChartPair new_pair{expected.disk().bytes("P1EA.DTA"), expected.disk().bytes("P1EC.DTA")};
    for (const Reader& reader : readers) {
      SCOPED_TRACE(std::string(reader.name) + ", new chart of " + std::to_string(new_lines.size()) +
                   " lines");
      if (reader.count_as_number) {
        old_pair = as_count_number(old_pair);
        new_pair = as_count_number(new_pair);
      }
      for (int open_at = 1, kill_at = 1;;) {
        SCOPED_TRACE("import at open " + std::to_string(open_at) + ", killed at change " +
                     std::to_string(kill_at));
        frontend::MemoryCommandFiles files;
        put_old(files.disk(), kOld.header, kOld.lines);
        bool completed = false;
        const std::unique_ptr<frontend::MemoryDisk> other = files.disk().another_instance();
        InterruptedDisk disk(*other, open_at, [&] {
          completed = import_killed_at(files, csv_of(new_lines), kill_at) < kill_at;
          files.disk().claim_project("P1");
        });
        const ChartPair seen = reader.read(disk);
        EXPECT_TRUE(seen == old_pair || seen == new_pair);
        if (!disk.interrupted()) break;
        if (completed) {
          ++open_at;
          kill_at = 1;
        } else {
          ++kill_at;
        }
        ASSERT_LT(open_at, 50);
      }
    }
  }
}

}  // namespace
}  // namespace mtm
