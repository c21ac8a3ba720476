#pragma once
// An entry of a project's change journal and its text: one JSON object on one line (JSON
// Lines), and the reader of a whole journal.
//
// An entry holds its sequence number (1, 2, ... without gaps), the time (UTC, ISO 8601 to
// the second), the user and host, the program and version, the action, and the change:
// either one record (or count file) of one file, with its fields after and, where the record
// was there, before; or whole files ("files": each file's key and its JSON as
// json_of_file writes it; null for a file removed). Chart changes hold the chart's total TMU
// after them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mtm/journal_fields.h"

namespace mtm {

enum class JournalAction {
  kOpening,      ///< the files as they were when the journal began
  kChartHeader,  ///< record 1 of the chart
  kChartLine,    ///< a chart line
  kChartCount,   ///< the chart count file
  kFacilities,   ///< the facilities record
  kObservation,  ///< the observation record
  kSummary,      ///< the element summary and its count, stored together
  kImport,       ///< files replaced by an import
  kRestore,      ///< files brought back to an earlier entry
};

/// "opening", "chart-header", "chart-line", "chart-count", "facilities", "observation",
/// "summary", "import", "restore".
std::string_view action_name(JournalAction action);
std::optional<JournalAction> action_of_name(std::string_view name);
/// Whether the action's entries hold whole files rather than one record.
bool changes_whole_files(JournalAction action);

struct JournalEntry {
  long sequence = 0;
  std::string time;  ///< "2024-05-01T14:03:09Z"
  std::string user;
  std::string host;
  std::string program;
  std::string version;
  JournalAction action = JournalAction::kOpening;
  // A change of one record: the file, the record (0 for a count file), the fields.
  ProjectFile file = ProjectFile::kChart;
  long record = 0;
  Json after;   ///< the record's fields after the change
  Json before;  ///< its fields before; null where the record was not there
  /// A change of whole files: an object from file key to json_of_file.
  Json files;
  std::optional<double> total_tmu;  ///< the chart's total TMU after a chart change
};

/// What the entry changed in a few words: "chart record 2: left_tmu", "chart-count: 1 -> 2",
/// "chart record 3: new", "files chart chart-count".
std::string change_summary(const JournalEntry& entry);

/// The entry as its line, ending in LF.
std::string journal_line(const JournalEntry& entry);
/// The entry a line (without its LF) holds; nullopt for anything that is not a whole,
/// well-formed entry (its record numbers within the files' bounds).
std::optional<JournalEntry> entry_of_line(std::string_view line);

/// What a journal's bytes hold: the entries of its good part and where each one ends.
struct JournalText {
  std::vector<JournalEntry> entries;
  std::vector<size_t> ends;  ///< the offset just after each entry's LF
  /// The length of the good part: the whole lines up to the first line that is cut short,
  /// malformed or out of sequence. A writer cuts the journal here.
  size_t good_length = 0;
  bool damaged = false;  ///< something follows the good part
};

JournalText read_journal(std::string_view bytes);

}  // namespace mtm
