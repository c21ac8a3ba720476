#pragma once
// Checks that a project's change journal describes its files: the journal's whole entries,
// replayed, give the files byte for byte, up to at most a few trailing entries whose
// changes had not reached the files when the program stopped.

#include <string>

#include "frontend/files/disk.h"
#include "mtm/change_journal.h"
#include "mtm/journal_replay.h"

namespace testing_support {

/// "" when the journal describes the files (or holds no whole entry, when the files predate
/// it), else what disagrees. `most_ahead`: how many
/// trailing entries may lack their change (a change stopped between entry and data).
inline std::string journal_disagreement(frontend::Disk& disk, const std::string& project,
                                        size_t most_ahead = 1) {
  const std::optional<mtm::Bytes> bytes = frontend::read_whole_file(disk, mtm::journal_file_name(project));
  if (!bytes) return "";
  const mtm::JournalText text = mtm::read_journal(std::string(bytes->begin(), bytes->end()));
  if (text.entries.empty()) return "";
  const mtm::ProjectState files = mtm::read_project_files(disk, project);
  const std::optional<size_t> held = mtm::entries_on_disk(text.entries, files);
  if (!held)
    return "no part of the journal (" + std::to_string(text.entries.size()) + " entries) gives the files";
  if (text.entries.size() - *held > most_ahead)
    return std::to_string(text.entries.size() - *held) + " entries without their change";
  // The same, replayed by sequence number and compared file by file.
  const mtm::ProjectState replayed =
      mtm::replay(text.entries, *held == 0 ? 0 : text.entries[*held - 1].sequence);
  for (mtm::ProjectFile f : mtm::kProjectFiles) {
    const auto at = [f](const mtm::ProjectState& s) {
      const auto it = s.find(f);
      return it == s.end() ? std::nullopt : std::optional<mtm::Bytes>(it->second);
    };
    if (!mtm::same_contents(f, at(replayed), at(files)))
      return "the replay differs in " + std::string(mtm::project_file_key(f));
  }
  return "";
}

}  // namespace testing_support
