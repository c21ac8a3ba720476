// Several files replaced as one commit, cut at every point the in-memory disk offers: a
// power cut before every change (every write, replace, removal, sync and commit step), a
// kill there (the page cache survives), and every prefix of every write. After recovery
// the files are all earlier or all new; a reader that never writes sees the same through
// the journal; a journal cut short or malformed in any way changes nothing.
#include "frontend/files/multi_file_commit.h"

#include <gtest/gtest.h>

#include <map>

#include "frontend/console/errors.h"
#include "frontend/testing/memory_disk.h"

namespace {

using frontend::CommitJournal;
using frontend::FileChange;
using frontend::MemoryDisk;
using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;  // every file of the disk but the journal

struct Stop {};

Bytes bytes_of(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// A commit to cut: the files before it, its journal and its changes.
struct CommitCase {
  std::string title;
  Files before;
  CommitJournal journal;
  std::vector<FileChange> changes;
};

CommitJournal named_journal() {
  return {.name = "P.JNL", .project = "P"};
}

std::vector<CommitCase> commit_cases() {
  CommitJournal fixed{
      .name = "POS.JNL", .project = "P", .title = "SUMMARY JOURNAL", .fixed_files = {"POS.DTA", "PSC.DTA"}};
  return {
      {"two fixed files, both there",
       {{"POS.DTA", bytes_of("old records")}, {"PSC.DTA", bytes_of(" 3 \r\n")}},
       fixed,
       {{"POS.DTA", bytes_of("new records, longer")}, {"PSC.DTA", bytes_of(" 4 \r\n")}}},
      {"two fixed files, none there",
       {},
       fixed,
       {{"POS.DTA", bytes_of("records")}, {"PSC.DTA", bytes_of(" 2 \r\n")}}},
      {"named files: replaced, created, removed, emptied",
       {{"A.DTA", bytes_of("a old")}, {"C.DTA", bytes_of("c old")}, {"D.DTA", bytes_of("d old")}},
       named_journal(),
       {{"A.DTA", bytes_of("a new")},
        {"B.DTA", bytes_of("b new")},
        {"C.DTA", std::nullopt},
        {"D.DTA", Bytes()}}},
  };
}

Files files_on(const MemoryDisk& disk, const CommitJournal& journal) {
  Files files;
  for (const std::string& name : disk.names()) {
    if (name != journal.name) files[name] = disk.bytes(name);
  }
  return files;
}

Files after_commit(const CommitCase& c) {
  Files files = c.before;
  for (const FileChange& change : c.changes) {
    if (change.bytes) {
      files[change.name] = *change.bytes;
    } else {
      files.erase(change.name);
    }
  }
  return files;
}

// The files as a reader sees them: through a whole journal, else as they are.
Files files_seen(MemoryDisk& disk, const CommitJournal& journal) {
  Files files = files_on(disk, journal);
  const std::optional<std::vector<FileChange>> pending = frontend::pending_commit(disk, journal);
  if (!pending) return files;
  for (const FileChange& change : *pending) {
    if (change.bytes) {
      files[change.name] = *change.bytes;
    } else {
      files.erase(change.name);
    }
  }
  return files;
}

void put_all(MemoryDisk& disk, const Files& files) {
  for (const auto& [name, bytes] : files) disk.put(name, bytes);
}

// The commit, made durable, with the project claimed as its writer holds it.
void run_commit(MemoryDisk& disk, const CommitCase& c) {
  disk.claim_project(c.journal.project);
  frontend::commit_files(disk, c.journal, c.changes);
  disk.commit();
}

// Either all earlier files or all new ones, and no journal left.
void expect_all_or_none(MemoryDisk& disk, const CommitCase& c) {
  frontend::recover_commit(disk, c.journal);
  const Files files = files_on(disk, c.journal);
  EXPECT_TRUE(files == c.before || files == after_commit(c)) << "a mix of earlier and new files";
  EXPECT_FALSE(disk.exists(c.journal.name));
}

// Stops the commit before change `at` of the disk; false when it ran to its end first.
bool stopped_before_change(const CommitCase& c, long at, bool power_cut, Files& seen_at_stop) {
  MemoryDisk disk;
  put_all(disk, c.before);
  long changes = 0;
  disk.before_each_change([&] {
    if (changes++ != at) return;
    std::unique_ptr<MemoryDisk> reader = disk.another_instance();
    seen_at_stop = files_seen(*reader, c.journal);
    if (power_cut) disk.power_cut();
    throw Stop{};
  });
  try {
    run_commit(disk, c);
  } catch (const Stop&) {
    disk.before_each_change(nullptr);
    expect_all_or_none(disk, c);
    return true;
  }
  disk.before_each_change(nullptr);
  EXPECT_EQ(files_on(disk, c.journal), after_commit(c));
  return false;
}

TEST(MultiFileCommit, AllOrNoneAfterAPowerCutOrKillBeforeEveryChange) {
  for (const CommitCase& c : commit_cases()) {
    for (const bool power_cut : {true, false}) {
      SCOPED_TRACE(c.title + (power_cut ? ", power cut" : ", kill"));
      long at = 0;
      for (Files seen; stopped_before_change(c, at, power_cut, seen); ++at) {
        SCOPED_TRACE("before change " + std::to_string(at));
        EXPECT_TRUE(seen == c.before || seen == after_commit(c)) << "a reader saw a mix";
      }
      EXPECT_GT(at, static_cast<long>(c.changes.size()));
    }
  }
}

TEST(MultiFileCommit, AllOrNoneWhenAnyWriteStopsAfterAnyPrefix) {
  for (const CommitCase& c : commit_cases()) {
    const size_t longest = frontend::journal_bytes(c.journal, c.changes).size();
    for (long skip = 0; skip <= static_cast<long>(c.changes.size()); ++skip) {
      for (size_t prefix = 0; prefix <= longest; ++prefix) {
        SCOPED_TRACE(c.title + ": write " + std::to_string(skip) + " cut after " + std::to_string(prefix));
        MemoryDisk disk;
        put_all(disk, c.before);
        disk.cut_write_after(skip, prefix);
        bool failed = false;
        try {
          run_commit(disk, c);
        } catch (const frontend::RunError&) {
          failed = true;
        }
        const Files files = files_on(disk, c.journal);
        // A failed commit puts the earlier files back itself; one that went through is whole.
        EXPECT_EQ(files, failed ? c.before : after_commit(c));
        EXPECT_FALSE(disk.exists(c.journal.name));
        expect_all_or_none(disk, c);
      }
    }
  }
}

TEST(MultiFileCommit, KeepsTheSummaryJournalBytes) {
  // Journals already on disks must keep recovering: the two-file layout has no names.
  const CommitCase c = commit_cases()[0];
  EXPECT_EQ(frontend::journal_bytes(c.journal, c.changes),
            bytes_of("SUMMARY JOURNAL\r\n19\r\n5\r\nnew records, longer 4 \r\nEND\r\n"));
  EXPECT_EQ(frontend::journal_bytes(named_journal(), {{"A.DTA", bytes_of("ab")}, {"B.DTA", std::nullopt}}),
            bytes_of("FILES JOURNAL\r\n2\r\nA.DTA\r\n2\r\nB.DTA\r\n-\r\nabEND\r\n"));
}

TEST(MultiFileCommit, AJournalCutShortOrMalformedChangesNothing) {
  for (const CommitCase& c : commit_cases()) {
    const Bytes whole = frontend::journal_bytes(c.journal, c.changes);
    std::vector<std::pair<std::string, Bytes>> bad;
    for (size_t n = 0; n < whole.size(); ++n)
      bad.emplace_back("cut at " + std::to_string(n),
                       Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
    Bytes longer = whole;
    longer.push_back('X');
    bad.emplace_back("a byte after the end", longer);
    Bytes other_title = whole;
    other_title[0] = 'Q';
    bad.emplace_back("another title", other_title);
    for (const auto& [what, journal] : bad) {
      SCOPED_TRACE(c.title + ": " + what);
      MemoryDisk disk;
      put_all(disk, c.before);
      disk.put(c.journal.name, journal);
      EXPECT_FALSE(frontend::pending_commit(disk, c.journal));
      frontend::recover_commit(disk, c.journal);
      EXPECT_EQ(files_on(disk, c.journal), c.before);
      EXPECT_FALSE(disk.exists(c.journal.name));
    }
  }
}

TEST(MultiFileCommit, RefusesJournalsThatNameOtherPlacesOrFailTheirCheck) {
  struct Bad {
    std::string what;
    std::string journal;
  };
  const std::vector<Bad> cases = {
      {"a path", "FILES JOURNAL\r\n1\r\n../A.DTA\r\n1\r\nxEND\r\n"},
      {"an empty name", "FILES JOURNAL\r\n1\r\n\r\n1\r\nxEND\r\n"},
      {"a length of ten digits", "FILES JOURNAL\r\n1\r\nA.DTA\r\n0000000001\r\nxEND\r\n"},
      {"a signed length", "FILES JOURNAL\r\n1\r\nA.DTA\r\n+1\r\nxEND\r\n"},
      {"more files than listed", "FILES JOURNAL\r\n2\r\nA.DTA\r\n1\r\nxEND\r\n"},
      {"a bare line feed", "FILES JOURNAL\n1\r\nA.DTA\r\n1\r\nxEND\r\n"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    MemoryDisk disk;
    disk.put("A.DTA", "old");
    disk.put("P.JNL", b.journal);
    frontend::recover_commit(disk, named_journal());
    EXPECT_EQ(disk.text("A.DTA"), "old");
    EXPECT_FALSE(disk.exists("P.JNL"));
  }
  CommitJournal checked = named_journal();
  checked.accept = [](const std::vector<FileChange>& files) { return files.size() == 2; };
  MemoryDisk disk;
  disk.put("P.JNL", frontend::journal_bytes(checked, {{"A.DTA", bytes_of("new")}}));
  EXPECT_FALSE(frontend::pending_commit(disk, checked));
  frontend::recover_commit(disk, checked);
  EXPECT_FALSE(disk.exists("A.DTA"));
}

TEST(MultiFileCommit, ReadersSeeThroughAJournalTheDiskCannotRecover) {
  const CommitCase c = commit_cases()[2];
  MemoryDisk disk;
  put_all(disk, c.before);
  disk.put(c.journal.name, frontend::journal_bytes(c.journal, c.changes));
  disk.fail_writes_with(frontend::err::kWriteProtected);
  EXPECT_THROW(frontend::recover_commit(disk, c.journal), frontend::RunError);
  EXPECT_TRUE(disk.exists(c.journal.name));
  EXPECT_EQ(files_on(disk, c.journal), c.before);
  EXPECT_EQ(files_seen(disk, c.journal), after_commit(c));
  disk.fail_writes_with(0);
  frontend::recover_commit(disk, c.journal);
  EXPECT_EQ(files_on(disk, c.journal), after_commit(c));
}

TEST(MultiFileCommit, LeavesAnotherWritersCommitAlone) {
  const CommitCase c = commit_cases()[2];
  MemoryDisk disk;
  put_all(disk, c.before);
  disk.put(c.journal.name, frontend::journal_bytes(c.journal, c.changes));
  std::unique_ptr<MemoryDisk> writer = disk.another_instance();
  writer->claim_project(c.journal.project);
  frontend::recover_commit(disk, c.journal);
  EXPECT_TRUE(disk.exists(c.journal.name));
  EXPECT_EQ(files_on(disk, c.journal), c.before);
}

TEST(MultiFileCommit, RefusesChangesOutsideItsLayout) {
  MemoryDisk disk;
  const CommitCase c = commit_cases()[0];
  EXPECT_THROW(frontend::commit_files(disk, c.journal, {{"PSC.DTA", Bytes()}, {"POS.DTA", Bytes()}}),
               frontend::RunError);
  EXPECT_THROW(frontend::commit_files(disk, named_journal(), {{"../A.DTA", Bytes()}}), frontend::RunError);
  EXPECT_TRUE(disk.names().empty());
}

}  // namespace
