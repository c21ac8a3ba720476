#include "mtm/journal_replay.h"

#include <algorithm>
#include <set>

#include "frontend/console/answers.h"
#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "frontend/tables/table.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/chart_totals.h"

namespace mtm {

namespace {

void write_record(Bytes& file, size_t length, long record, const Bytes& bytes) {
  const size_t at = static_cast<size_t>(record - 1) * length;
  if (file.size() < at + length) file.resize(at + length, 0);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at));
}

void apply_files(ProjectState& state, const Json& files) {
  if (!files.is_object()) return;
  for (const auto& [key, json] : files.items()) {
    const std::optional<ProjectFile> file = project_file_of_key(key);
    if (!file) continue;
    std::optional<Bytes> bytes = file_of_json(*file, json);
    if (bytes) {
      state[*file] = std::move(*bytes);
    } else {
      state.erase(*file);
    }
  }
}

// The units two states are compared in: each record of a record file (a count file is one
// unit), and whether the file is there at all.
constexpr size_t kPresence = static_cast<size_t>(-1);

size_t unit_size(ProjectFile file, const Bytes& a, const Bytes& b) {
  const size_t length = record_length(file);
  return length == 0 ? std::max({a.size(), b.size(), size_t{1}}) : length;
}

// The mismatching units between a replayed state and the files, kept up to date as
// entries are applied one by one.
class Mismatches {
 public:
  Mismatches(const ProjectState& state, const ProjectState& files) : state_(state), files_(files) {
    for (ProjectFile f : kProjectFiles) compare_file(f);
  }
  bool none() const { return units_.empty(); }
  /// Compares again what an entry may have changed; `size_before` is the length its
  /// file had in the state before it.
  void after(const JournalEntry& entry, size_t size_before) {
    if (changes_whole_files(entry.action) || record_length(entry.file) == 0) {
      for (ProjectFile f : kProjectFiles)
        if (changes_whole_files(entry.action) ? entry.files.contains(project_file_key(f)) : f == entry.file)
          compare_file(f);
      return;
    }
    // The record and any records the write extended the file by.
    compare_presence(entry.file);
    const size_t length = record_length(entry.file);
    const size_t last = static_cast<size_t>(entry.record - 1);
    for (size_t u = std::min(last, size_before / length); u <= last; ++u) compare_unit(entry.file, u);
  }

 private:
  static const Bytes& bytes_of(const ProjectState& s, ProjectFile f) {
    static const Bytes kNone;
    const auto it = s.find(f);
    return it == s.end() ? kNone : it->second;
  }
  void mark(ProjectFile f, size_t unit, bool differs) {
    if (differs) {
      units_.insert({f, unit});
    } else {
      units_.erase({f, unit});
    }
  }
  void compare_presence(ProjectFile f) {
    mark(f, kPresence, counts_as_present(state_, f) != counts_as_present(files_, f));
  }
  void compare_unit(ProjectFile f, size_t unit) {
    const Bytes& a = bytes_of(state_, f);
    const Bytes& b = bytes_of(files_, f);
    const size_t size = unit_size(f, a, b);
    const auto slice = [&](const Bytes& x) {
      const size_t begin = std::min(x.size(), unit * size);
      const size_t end = std::min(x.size(), begin + size);
      return std::pair(x.begin() + static_cast<long>(begin), x.begin() + static_cast<long>(end));
    };
    const auto [a0, a1] = slice(a);
    const auto [b0, b1] = slice(b);
    mark(f, unit, !std::equal(a0, a1, b0, b1));
  }
  void compare_file(ProjectFile f) {
    std::erase_if(units_, [f](const auto& u) { return u.first == f; });
    compare_presence(f);
    const Bytes& a = bytes_of(state_, f);
    const Bytes& b = bytes_of(files_, f);
    const size_t size = unit_size(f, a, b);
    const size_t units = (std::max(a.size(), b.size()) + size - 1) / size;
    for (size_t u = 0; u < units; ++u) compare_unit(f, u);
  }

  const ProjectState& state_;
  const ProjectState& files_;
  std::set<std::pair<ProjectFile, size_t>> units_;
};

}  // namespace

bool counts_as_present(const ProjectState& state, ProjectFile file) {
  const auto it = state.find(file);
  return it != state.end() && (record_length(file) == 0 || !it->second.empty());
}

bool same_contents(ProjectFile file, const std::optional<Bytes>& a, const std::optional<Bytes>& b) {
  const auto present = [file](const std::optional<Bytes>& x) {
    return x && (record_length(file) == 0 || !x->empty());
  };
  if (!present(a) || !present(b)) return present(a) == present(b);
  return *a == *b;
}

void apply_entry(ProjectState& state, const JournalEntry& entry) {
  if (changes_whole_files(entry.action)) {
    apply_files(state, entry.files);
    return;
  }
  const Bytes bytes = record_of_fields(entry.file, entry.record, entry.after);
  const size_t length = record_length(entry.file);
  if (length == 0) {
    state[entry.file] = bytes;
  } else {
    write_record(state[entry.file], length, entry.record, bytes);
  }
}

ProjectState replay(const std::vector<JournalEntry>& entries, long sequence) {
  ProjectState state;
  for (const JournalEntry& entry : entries) {
    if (entry.sequence > sequence) break;
    apply_entry(state, entry);
  }
  return state;
}

std::optional<size_t> entries_on_disk(const std::vector<JournalEntry>& entries, const ProjectState& files) {
  ProjectState state;
  Mismatches mismatches(state, files);
  std::optional<size_t> held;
  if (mismatches.none()) held = 0;
  for (size_t j = 0; j < entries.size(); ++j) {
    const auto file = state.find(entries[j].file);
    const size_t size_before = file == state.end() ? 0 : file->second.size();
    apply_entry(state, entries[j]);
    mismatches.after(entries[j], size_before);
    if (mismatches.none()) held = j + 1;
  }
  return held;
}

ProjectState read_project_files(frontend::Disk& disk, const std::string& project) {
  ProjectState state;
  for (ProjectFile f : kProjectFiles) {
    std::optional<Bytes> bytes = frontend::read_whole_file(disk, project_file_name(f, project));
    if (bytes) state[f] = std::move(*bytes);
  }
  return state;
}

std::optional<double> chart_total_tmu(const ProjectState& state) {
  return RunningChartTotal().total(state);
}

std::optional<double> RunningChartTotal::total(const ProjectState& state) {
  const auto count = state.find(ProjectFile::kChartCount);
  if (count == state.end() || count->second.empty()) return std::nullopt;
  const auto chart = state.find(ProjectFile::kChart);
  const Bytes none;
  const Bytes& file = chart == state.end() ? none : chart->second;
  try {
    const long n = std::min<long>(
        frontend::to_int16(frontend::numeric_answer(std::string(count->second.begin(), count->second.end()))),
        kMaxChartRecordNumber);
    if (n < folded_through_) *this = RunningChartTotal();
    for (long k = folded_through_ + 1; k <= n; ++k) {
      frontend::Record record(kChartRecordLength, 0);
      const size_t at = static_cast<size_t>(k - 1) * kChartRecordLength;
      for (size_t i = 0; i < record.size() && at + i < file.size(); ++i) record[i] = file[at + i];
      const ChartLine line = decode_line(record);
      if (folded_.closes_segment(line)) folded_.close_segment();
      folded_.add_line(line, line_time(line).tmu);
      folded_through_ = k;
    }
    ChartTotals totals = folded_;
    totals.finish();
    return frontend::single_cell(totals.total()).number;
  } catch (const frontend::RunError&) {
    *this = RunningChartTotal();
    return std::nullopt;
  }
}

void RunningChartTotal::changed(const JournalEntry& entry) {
  const bool changes_lines = changes_whole_files(entry.action)
                                 ? entry.files.contains(project_file_key(ProjectFile::kChart))
                                 : entry.file == ProjectFile::kChart && entry.record <= folded_through_;
  if (changes_lines) *this = RunningChartTotal();
}

}  // namespace mtm
