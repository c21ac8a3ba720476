#pragma once
// The change journal of a project: every change the programs store in the project's chart,
// facilities, observation or summary files, one entry a line in the file named from the
// project (PRESS1: "PRESS1.journal.jsonl"), so that who changed what, when, and from what
// can be listed, and any earlier state of the files brought back.
//
// How the journal and the files stay in agreement. The rule is: an entry is in the journal
// if and only if its change is in the files.
//  - The writer holds the project's lock (Disk::claim_project) for every change. The entry
//    of a change is appended and synced before the data is written; the data itself is
//    made durable by the disk's group commit as before. So whatever a kill or power cut
//    leaves, no change is on the disk without its entry: the journal is at most ahead of
//    the files, by the entries whose data had not yet reached them.
//  - Those trailing entries are dropped on the next change, under the lock: the files are
//    read, the journal is replayed (entries_on_disk), and the journal is cut after the
//    last entry whose replay gives the files byte for byte. A line cut short by the kill,
//    or garbage after the last whole line, is cut off the same way. Within a session the
//    writer checks before each entry that the previous one reached the files (a data
//    write may fail after its entry was appended) and cuts it otherwise.
//  - A reader that takes no lock (history) shows only the entries the files hold
//    (entries_in_files), so it never lists a change that did not happen, even while a
//    writer is between an entry and its data.
//  - Files the journal does not describe (written before there was a journal, or by a
//    program that does not keep one) get, before the next change is journalled, an
//    "opening" entry that records them whole, so that a restore can bring them back.
//  - The disk's group commit syncs file contents in the order first written and the renames
//    of replaced files (the counts) last, so a cut in the middle of a commit covering
//    changes of two files could leave a mix that no part of the journal describes (a line
//    without the count before it). The writer commits the group before a change of other
//    files than the change before it; changes of the same files (lines edited one after
//    another) stay in one group.
//  - A newly created journal is committed (its name made durable) before the change it
//    records is written; later entries need only the sync of the journal itself.
// Nothing is written until a change is recorded: starting, reviewing and reading leave the
// journal as it is.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/files/disk.h"
#include "frontend/files/multi_file_commit.h"
#include "mtm/journal_replay.h"

namespace mtm {

/// Who makes the changes: the login name and host, the program and its version.
struct JournalAuthor {
  std::string user;
  std::string host;
  std::string program;
  std::string version;
};

using JournalClock = std::function<std::chrono::system_clock::time_point()>;

/// The journal of a project: the project name and ".journal.jsonl".
std::string journal_file_name(const std::string& project);
/// The commit of a restore: every file it changes replaced at once, its journal PROJECT
/// "RS.JNL". Each writer recovers it (recover_commit) before it reads the files.
frontend::CommitJournal restore_commit_journal(const std::string& project);
/// A time as UTC in ISO 8601 to the second: "2024-05-01T14:03:09Z".
std::string utc_time_text(std::chrono::system_clock::time_point time);

/// The entries whose changes are in the files, read without a lock (for a listing): the
/// good part of the journal up to the last entry the files hold. When the files match no
/// part of it (changed without the journal), every entry of the good part.
std::vector<JournalEntry> entries_in_files(frontend::Disk& disk, const std::string& project);

/// The writer of a project's journal. Each record_ call claims the project, appends the
/// entry of one change and syncs it, and must come right before the data write it
/// describes (in the same group commit): the journal then holds the change once the write
/// is done. A failure to journal raises the disk's RunError; the data must then not be
/// written. Every call returns the entry's sequence number.
class ChangeJournal {
 public:
  ChangeJournal(frontend::Disk& disk, std::string project, JournalAuthor author,
                JournalClock clock = std::chrono::system_clock::now);

  /// Record `record` of a record file becomes `after` (a whole record image). The fields
  /// before are taken from the files as the journal knows them.
  long record_change(JournalAction action, ProjectFile file, long record, const frontend::Record& after);
  /// A count file becomes the number line of `n`.
  long record_count(JournalAction action, ProjectFile file, long n);
  /// Whole files are replaced (a summary store, an import, a restore): each file in `files`
  /// becomes its bytes, and each of `removed` goes.
  long record_files(JournalAction action, const ProjectState& files,
                    const std::vector<ProjectFile>& removed = {});

  /// Run under the lock before the journal first reads the files: completes what a kill left
  /// half done in them (a summary store cut short), so that they are read as they will stay.
  void settle_files_with(std::function<void()> settle) { settle_ = std::move(settle); }

  /// The files as the journal has them after the last recorded change.
  const ProjectState& files() const { return state_; }

 private:
  /// Under the lock: reads and repairs the journal on the first change, or checks that the
  /// previous entry reached the files.
  void prepare();
  void load();
  bool reached_files(const JournalEntry& entry);
  long append(JournalEntry entry);
  /// Commits the disk first when the entry changes other files than the entry before.
  void keep_commit_in_order(const JournalEntry& entry);
  void cut_journal(uint64_t length);

  frontend::Disk& disk_;
  std::string project_;
  JournalAuthor author_;
  JournalClock clock_;
  std::function<void()> settle_;
  bool loaded_ = false;
  ProjectState state_;
  long last_sequence_ = 0;
  uint64_t length_ = 0;                          ///< the journal's length after the last whole entry
  std::optional<JournalEntry> unchecked_;        ///< the last entry appended, its data not yet seen
  std::vector<ProjectFile> uncommitted_;         ///< the files the last entry changed, not yet committed
  RunningChartTotal total_;                      ///< the chart total of state_
  std::unique_ptr<frontend::DiskFile> journal_;  ///< the journal, open from its first entry
};

}  // namespace mtm
