// mtmanal restore: a recorded session (chart header, lines, counts, an edit, the facilities)
// restored to every one of its sequence numbers: the files are then the journal's replay to
// that entry, the restore is an entry of its own that a second restore undoes, and
// --dry-run lists the same files and writes nothing. Bad usage, an entry the journal does
// not hold, and a project another instance writes.
#include "mtm/commands/restore_command.h"

#include <gtest/gtest.h>

#include "command_run.h"
#include "frontend/files/files.h"
#include "mtm/chart_file.h"
#include "mtm/facilities.h"

namespace mtm {
namespace {

const JournalAuthor kAuthor{"jdoe", "bench7", "mtmanal", "2.5.0"};

int restore_in_memory(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  return run_restore_command(args, *testing_support::memory_command_files, kAuthor, out);
}

frontend::Record line_record(const std::string& description, float tmu) {
  frontend::Record r = blank_chart_record();
  encode_line(r, {description, 1, "R10C", tmu, 0, "", 1, ""});
  return r;
}

// PRESS1 recorded through its journal: 9 entries.
void record_session(frontend::MemoryDisk& disk) {
  ChangeJournal journal(disk, "PRESS1", kAuthor);
  frontend::FileTable table(disk);
  ChartFiles chart(table, "PRESS1", &journal);
  frontend::Record header = blank_chart_record();
  encode_header(header, {"COVER", "4711", "D1", "ASSEMBLE", "J. SMITH", "03/15/91"});
  chart.open_chart_file();
  chart.write(1, header);
  chart.store_count(1);
  chart.write(2, line_record("REACH", 10.5f));
  chart.store_count(2);
  chart.write(3, line_record("GRASP", 2.5f));
  chart.store_count(3);
  chart.write(2, line_record("REACH FAR", 12.5f));
  chart.store_count(2);
  chart.close();
  const frontend::Record facilities =
      encode_facilities({"AUSTIN", "PLANT 2", "1 MAIN", "01/02/91", "ROE", "555"});
  journal.record_change(JournalAction::kFacilities, ProjectFile::kFacilities, 1, facilities);
  table.open(1, project_file_name(ProjectFile::kFacilities, "PRESS1"), frontend::OpenMode::kRecord,
             static_cast<int>(facilities.size()));
  table.write_record(1, 1, facilities);
  table.close_all();
}
constexpr long kSessionEntries = 9;

std::vector<JournalEntry> journal_of(frontend::MemoryDisk& disk) {
  return read_journal(disk.text("PRESS1.journal.jsonl")).entries;
}

void expect_files_as_after(frontend::MemoryDisk& disk, const std::vector<JournalEntry>& entries, long seq) {
  const ProjectState expected = replay(entries, seq);
  const ProjectState on_disk = read_project_files(disk, "PRESS1");
  for (ProjectFile file : kProjectFiles) {
    const auto a = expected.find(file);
    const auto b = on_disk.find(file);
    EXPECT_TRUE(same_contents(file, a == expected.end() ? std::nullopt : std::optional<Bytes>(a->second),
                              b == on_disk.end() ? std::nullopt : std::optional<Bytes>(b->second)))
        << "entry " << seq << ", file " << project_file_key(file);
  }
}

TEST(RestoreCommand, EverySequenceNumberComesBackAndASecondRestoreUndoesIt) {
  for (long seq = 1; seq <= kSessionEntries; ++seq) {
    frontend::MemoryCommandFiles files;
    record_session(files.disk());
    const std::vector<JournalEntry> recorded = journal_of(files.disk());
    ASSERT_EQ(static_cast<long>(recorded.size()), kSessionEntries);
    const std::string to = std::to_string(seq);
    const auto run = [&files](const std::vector<std::string>& args) {
      return testing_support::run_in_memory("mtmanal", restore_command(restore_in_memory), args, files);
    };
    const std::string journal_before = files.disk().text("PRESS1.journal.jsonl");
    const testing_support::CommandOutcome dry = run({"PRESS1", "--to", to, "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(files.disk().text("PRESS1.journal.jsonl"), journal_before) << "entry " << seq;
    expect_files_as_after(files.disk(), recorded, kSessionEntries);

    const testing_support::CommandOutcome done = run({"PRESS1", "--to", to});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, dry.out) << "entry " << seq;
    expect_files_as_after(files.disk(), recorded, seq);
    const std::vector<JournalEntry> after = journal_of(files.disk());
    const bool changed = seq != kSessionEntries;
    ASSERT_EQ(after.size(), recorded.size() + (changed ? 1 : 0)) << "entry " << seq;
    EXPECT_EQ(entries_on_disk(after, read_project_files(files.disk(), "PRESS1")), after.size());
    if (!changed) continue;
    EXPECT_EQ(after.back().action, JournalAction::kRestore);
    EXPECT_EQ(run({"PRESS1", "--to", std::to_string(kSessionEntries)}).status, 0);
    expect_files_as_after(files.disk(), recorded, kSessionEntries);
    EXPECT_FALSE(files.disk().exists("PRESS1RS.JNL"));
  }
}

TEST(RestoreCommand, RefusesBadUsageAnEntryNotHeldAndAProjectBeingWritten) {
  frontend::MemoryCommandFiles files;
  record_session(files.disk());
  const auto run = [&files](const std::vector<std::string>& args) {
    return testing_support::run_in_memory("mtmanal", restore_command(restore_in_memory), args, files);
  };
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"PRESS1"},
                                                                                    {"PRESS1", "--to", "0"},
                                                                                    {"PRESS1", "--to", "x"},
                                                                                    {"--to", "1"},
                                                                                    {"A/B", "--to", "1"}}) {
    EXPECT_EQ(run(args).status, 2) << args.front();
  }
  const std::string journal = files.disk().text("PRESS1.journal.jsonl");
  const testing_support::CommandOutcome beyond = run({"PRESS1", "--to", "10"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_NE(beyond.err.find("no entry 10 (the last is 9)"), std::string::npos) << beyond.err;
  const testing_support::CommandOutcome none = run({"OTHER", "--to", "1"});
  EXPECT_EQ(none.status, 1);
  const std::unique_ptr<frontend::MemoryDisk> writer = files.disk().another_instance();
  writer->claim_project("PRESS1");
  EXPECT_EQ(run({"PRESS1", "--to", "1"}).status, 1);
  EXPECT_EQ(files.disk().text("PRESS1.journal.jsonl"), journal);
}

}  // namespace
}  // namespace mtm
