#include "mtm/change_journal.h"

#include <cstdio>

#include "frontend/console/errors.h"

namespace mtm {

namespace {

bool is_chart_action(JournalAction action) {
  return action == JournalAction::kChartHeader || action == JournalAction::kChartLine ||
         action == JournalAction::kChartCount || action == JournalAction::kImport ||
         action == JournalAction::kRestore;
}

std::string journal_bytes(frontend::Disk& disk, const std::string& project) {
  const std::optional<Bytes> bytes = frontend::read_whole_file(disk, journal_file_name(project));
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

std::string journal_file_name(const std::string& project) {
  return project + ".journal.jsonl";
}

frontend::CommitJournal restore_commit_journal(const std::string& project) {
  return {.name = project + "RS.JNL", .project = project, .title = "RESTORE JOURNAL"};
}

std::string utc_time_text(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto seconds = floor<std::chrono::seconds>(time);
  const auto day = floor<days>(seconds);
  const year_month_day date(day);
  const hh_mm_ss clock(seconds - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

std::vector<JournalEntry> entries_in_files(frontend::Disk& disk, const std::string& project) {
  JournalText text = read_journal(journal_bytes(disk, project));
  const std::optional<size_t> held = entries_on_disk(text.entries, read_project_files(disk, project));
  if (held) text.entries.resize(*held);
  return std::move(text.entries);
}

ChangeJournal::ChangeJournal(frontend::Disk& disk, std::string project, JournalAuthor author,
                             JournalClock clock)
    : disk_(disk), project_(std::move(project)), author_(std::move(author)), clock_(std::move(clock)) {}

long ChangeJournal::record_change(JournalAction action, ProjectFile file, long record,
                                  const frontend::Record& after) {
  if (record_length(file) == 0 || record < 1 || record > max_journal_record() ||
      after.size() != record_length(file)) {
    frontend::raise_error(frontend::err::kBadRecordNumber);
  }
  prepare();
  JournalEntry entry;
  entry.action = action;
  entry.file = file;
  entry.record = record;
  entry.after = fields_of_record(file, record, after);
  const auto present = state_.find(file);
  const size_t at = static_cast<size_t>(record - 1) * record_length(file);
  if (present != state_.end() && present->second.size() >= at + record_length(file)) {
    const auto begin = present->second.begin() + static_cast<long>(at);
    entry.before =
        fields_of_record(file, record, Bytes(begin, begin + static_cast<long>(record_length(file))));
  }
  return append(std::move(entry));
}

long ChangeJournal::record_count(JournalAction action, ProjectFile file, long n) {
  if (record_length(file) != 0) frontend::raise_error(frontend::err::kBadRecordNumber);
  prepare();
  JournalEntry entry;
  entry.action = action;
  entry.file = file;
  entry.after = fields_of_count(count_line(n));
  const auto present = state_.find(file);
  if (present != state_.end()) entry.before = fields_of_count(present->second);
  return append(std::move(entry));
}

long ChangeJournal::record_files(JournalAction action, const ProjectState& files,
                                 const std::vector<ProjectFile>& removed) {
  prepare();
  JournalEntry entry;
  entry.action = action;
  entry.files = Json::object();
  for (const auto& [file, bytes] : files) entry.files[project_file_key(file)] = json_of_file(file, bytes);
  for (ProjectFile file : removed) entry.files[project_file_key(file)] = nullptr;
  return append(std::move(entry));
}

void ChangeJournal::prepare() {
  disk_.claim_project(project_);
  if (loaded_ && unchecked_ && !reached_files(*unchecked_)) loaded_ = false;
  unchecked_.reset();
  if (!loaded_) load();
}

void ChangeJournal::load() {
  journal_.reset();
  total_ = RunningChartTotal();
  if (settle_) settle_();
  const std::string bytes = journal_bytes(disk_, project_);
  const JournalText text = read_journal(bytes);
  state_ = read_project_files(disk_, project_);
  const std::optional<size_t> held = entries_on_disk(text.entries, state_);
  const size_t kept = held.value_or(text.entries.size());
  length_ = kept == 0 ? 0 : text.ends[kept - 1];
  last_sequence_ = kept == 0 ? 0 : text.entries[kept - 1].sequence;
  if (length_ < bytes.size()) cut_journal(length_);
  loaded_ = true;
  if (!held) {
    // The files hold what the journal does not: they are recorded as they are.
    JournalEntry opening;
    opening.action = JournalAction::kOpening;
    opening.files = Json::object();
    for (ProjectFile file : kProjectFiles) {
      const auto present = state_.find(file);
      opening.files[project_file_key(file)] =
          json_of_file(file, present == state_.end() ? std::nullopt : std::optional<Bytes>(present->second));
    }
    append(std::move(opening));
    unchecked_.reset();  // it describes the files as they are
  }
}

bool ChangeJournal::reached_files(const JournalEntry& entry) {
  const auto same = [&](ProjectFile file) {
    const std::optional<Bytes> on_disk = frontend::read_whole_file(disk_, project_file_name(file, project_));
    const auto expected = state_.find(file);
    return same_contents(file, on_disk,
                         expected == state_.end() ? std::nullopt : std::optional<Bytes>(expected->second));
  };
  if (!changes_whole_files(entry.action)) {
    const size_t length = record_length(entry.file);
    if (length == 0) return same(entry.file);
    const std::string name = project_file_name(entry.file, project_);
    if (!disk_.exists(name)) return false;
    Bytes record(length, 0);
    const uint64_t at = static_cast<uint64_t>(entry.record - 1) * length;
    record.resize(disk_.open(name, frontend::OpenHow::kMustExist)->read_at(at, record.data(), length));
    const Bytes& expected = state_.at(entry.file);
    return std::equal(record.begin(), record.end(), expected.begin() + static_cast<long>(at),
                      expected.begin() + static_cast<long>(at + length));
  }
  for (ProjectFile file : kProjectFiles)
    if (entry.files.contains(project_file_key(file)) && !same(file)) return false;
  return true;
}

void ChangeJournal::keep_commit_in_order(const JournalEntry& entry) {
  std::vector<ProjectFile> files;
  if (!changes_whole_files(entry.action)) files.push_back(entry.file);
  for (ProjectFile f : kProjectFiles)
    if (changes_whole_files(entry.action) && entry.files.contains(project_file_key(f))) files.push_back(f);
  if (!uncommitted_.empty() && uncommitted_ != files) disk_.commit();
  uncommitted_ = std::move(files);
}

long ChangeJournal::append(JournalEntry entry) {
  keep_commit_in_order(entry);
  entry.sequence = last_sequence_ + 1;
  entry.time = utc_time_text(clock_());
  entry.user = author_.user;
  entry.host = author_.host;
  entry.program = author_.program;
  entry.version = author_.version;
  // The files as the journal has them take the change at once; should the line not be
  // appended, load() reads them (and the journal) again before the next entry.
  loaded_ = false;
  apply_entry(state_, entry);
  total_.changed(entry);
  if (is_chart_action(entry.action)) entry.total_tmu = total_.total(state_);
  const std::string line = journal_line(entry);
  if (!journal_) {
    const std::string name = journal_file_name(project_);
    const bool created = !disk_.exists(name);
    journal_ = disk_.open(name, frontend::OpenHow::kCreateIfMissing);
    if (created) disk_.commit();
  }
  // Synced at once: a record file's close syncs it too, outside the disk's commit order, so
  // the entry must be durable before its data is written.
  journal_->write_at(length_, reinterpret_cast<const uint8_t*>(line.data()), line.size());
  journal_->sync();
  loaded_ = true;
  length_ += line.size();
  last_sequence_ = entry.sequence;
  unchecked_ = std::move(entry);
  return last_sequence_;
}

void ChangeJournal::cut_journal(uint64_t length) {
  journal_ = disk_.open(journal_file_name(project_), frontend::OpenHow::kCreateIfMissing);
  journal_->truncate(length);
  journal_->sync();
}

}  // namespace mtm
