#pragma once
// The project's files as a journal describes them: replaying its entries from nothing
// gives each file's bytes, and the files on the disk are matched against every prefix of
// the journal to find how many entries their changes hold.

#include <map>
#include <optional>
#include <vector>

#include "frontend/files/disk.h"
#include "mtm/chart_totals.h"
#include "mtm/journal_entry.h"

namespace mtm {

/// The bytes of each of a project's files; a file that is not there has no key.
using ProjectState = std::map<ProjectFile, Bytes>;

/// Whether the file is there as far as the journal is concerned: an empty record file counts
/// as none, since opening the record files (as every review does) creates them empty.
bool counts_as_present(const ProjectState& state, ProjectFile file);
/// Whether two contents of a file agree in that sense (nullopt: not there).
bool same_contents(ProjectFile file, const std::optional<Bytes>& a, const std::optional<Bytes>& b);

/// Applies one entry's change: a record written as the file table writes it (the file
/// extended with zero bytes up to it), a count file replaced, whole files replaced or
/// removed.
void apply_entry(ProjectState& state, const JournalEntry& entry);
/// The files right after the entry numbered `sequence` (all entries up to it, in order).
ProjectState replay(const std::vector<JournalEntry>& entries, long sequence);

/// How many leading entries the files hold: the largest j such that entries 1 to j,
/// replayed, give exactly `files` (0: the journal's first change is not in them). nullopt
/// when no prefix does: the files were changed without the journal.
std::optional<size_t> entries_on_disk(const std::vector<JournalEntry>& entries, const ProjectState& files);

/// The project's files as they are on the disk.
ProjectState read_project_files(frontend::Disk& disk, const std::string& project);

/// The chart's total TMU over lines 2 to N of the chart count, counted as the review counts
/// it; nullopt without a readable count or when a sum overflows.
std::optional<double> chart_total_tmu(const ProjectState& state);

/// chart_total_tmu kept as the chart changes: the lines counted once are kept folded, so
/// that a line added at the end (and the count that follows it) costs one line, not the
/// whole chart. Every entry applied to the state must be passed to changed().
class RunningChartTotal {
 public:
  /// The same as chart_total_tmu(state).
  std::optional<double> total(const ProjectState& state);
  /// Forgets the folded lines that `entry` may change.
  void changed(const JournalEntry& entry);

 private:
  ChartTotals folded_;
  long folded_through_ = 1;  ///< the last chart line in folded_ (1: none)
};

}  // namespace mtm
