#include "mtm/journal_entry.h"

namespace mtm {

namespace {

constexpr std::string_view kActionNames[] = {"opening",     "chart-header", "chart-line",
                                             "chart-count", "facilities",   "observation",
                                             "summary",     "import",       "restore"};

// A journal line longer than this is not read: no entry the programs write comes near it.
constexpr size_t kLongestLine = 64u << 20;

bool is_string(const Json& j, const char* name) {
  return j.contains(name) && j[name].is_string();
}

std::string text_of(const Json& j, const char* name) {
  return is_string(j, name) ? j[name].get<std::string>() : std::string();
}

bool valid_record(ProjectFile file, long record) {
  return record_length(file) == 0 ? record == 0 : record >= 1 && record <= max_journal_record();
}

bool valid_files(const Json& files) {
  if (!files.is_object()) return false;
  for (const auto& [key, file] : files.items()) {
    const std::optional<ProjectFile> f = project_file_of_key(key);
    if (!f || !(file.is_null() || file.is_object())) return false;
    if (file.contains("records")) {
      const Json& records = file["records"];
      if (!records.is_array() || records.size() > static_cast<size_t>(max_journal_record())) return false;
    }
  }
  return true;
}

// The change part of an entry; false when it is not well formed.
bool read_change(const Json& j, JournalEntry& entry) {
  if (changes_whole_files(entry.action)) {
    if (!j.contains("files") || !valid_files(j["files"])) return false;
    entry.files = j["files"];
    return true;
  }
  if (!is_string(j, "file") || !j.contains("record") || !j["record"].is_number_integer()) return false;
  const std::optional<ProjectFile> file = project_file_of_key(j["file"].get<std::string>());
  if (!file) return false;
  entry.file = *file;
  entry.record = j["record"].get<long>();
  if (!valid_record(entry.file, entry.record)) return false;
  if (!j.contains("after") || !j["after"].is_object()) return false;
  entry.after = j["after"];
  if (j.contains("before") && j["before"].is_object()) entry.before = j["before"];
  return true;
}

}  // namespace

std::string_view action_name(JournalAction action) {
  return kActionNames[static_cast<size_t>(action)];
}

std::optional<JournalAction> action_of_name(std::string_view name) {
  for (size_t i = 0; i < std::size(kActionNames); ++i)
    if (kActionNames[i] == name) return static_cast<JournalAction>(i);
  return std::nullopt;
}

bool changes_whole_files(JournalAction action) {
  return action == JournalAction::kOpening || action == JournalAction::kSummary ||
         action == JournalAction::kImport || action == JournalAction::kRestore;
}

std::string journal_line(const JournalEntry& e) {
  Json j = Json::object();
  j["sequence"] = e.sequence;
  j["time"] = e.time;
  j["user"] = e.user;
  j["host"] = e.host;
  j["program"] = e.program;
  j["version"] = e.version;
  j["action"] = action_name(e.action);
  if (changes_whole_files(e.action)) {
    j["files"] = e.files.is_object() ? e.files : Json::object();
  } else {
    j["file"] = project_file_key(e.file);
    j["record"] = e.record;
    j["after"] = e.after.is_object() ? e.after : Json::object();
    if (e.before.is_object()) j["before"] = e.before;
  }
  if (e.total_tmu) j["total_tmu"] = *e.total_tmu;
  // Bytes that are not UTF-8 cannot come from the field mappings; should any slip in,
  // they are replaced rather than making the entry unwritable.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<JournalEntry> entry_of_line(std::string_view line) {
  const Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  if (!j.contains("sequence") || !j["sequence"].is_number_integer() || !is_string(j, "action"))
    return std::nullopt;
  for (const char* name : {"time", "user", "host", "program", "version"})
    if (!is_string(j, name)) return std::nullopt;
  JournalEntry entry;
  entry.sequence = j["sequence"].get<long>();
  const std::optional<JournalAction> action = action_of_name(j["action"].get<std::string>());
  if (entry.sequence < 1 || !action) return std::nullopt;
  entry.action = *action;
  entry.time = text_of(j, "time");
  entry.user = text_of(j, "user");
  entry.host = text_of(j, "host");
  entry.program = text_of(j, "program");
  entry.version = text_of(j, "version");
  if (!read_change(j, entry)) return std::nullopt;
  if (j.contains("total_tmu") && j["total_tmu"].is_number()) entry.total_tmu = j["total_tmu"].get<double>();
  return entry;
}

JournalText read_journal(std::string_view bytes) {
  JournalText text;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos || end - at > kLongestLine) break;
    std::optional<JournalEntry> entry = entry_of_line(bytes.substr(at, end - at));
    const long expected =
        text.entries.empty() ? entry ? entry->sequence : 1 : text.entries.back().sequence + 1;
    if (!entry || entry->sequence != expected) break;
    text.entries.push_back(std::move(*entry));
    at = end + 1;
    text.ends.push_back(at);
  }
  text.good_length = at;
  text.damaged = at < bytes.size();
  return text;
}

namespace {

// The fields whose values differ, by name: "description, tmu".
std::string changed_fields(const Json& before, const Json& after) {
  std::string names;
  for (const auto& [name, value] : after.items()) {
    if (before.is_object() && before.contains(name) && before[name] == value) continue;
    names += (names.empty() ? "" : ", ") + name;
  }
  return names.empty() ? "unchanged" : names;
}

}  // namespace

std::string change_summary(const JournalEntry& entry) {
  if (changes_whole_files(entry.action)) {
    std::string words = "files";
    for (const auto& [key, value] : entry.files.items())
      words += " " + key + (value.is_null() ? " (gone)" : "");
    return words;
  }
  const std::string where = std::string(project_file_key(entry.file));
  if (record_length(entry.file) == 0) {
    const std::string before = entry.before.is_object() ? entry.before.begin()->dump() : "none";
    return where + ": " + before + " -> " + entry.after.begin()->dump();
  }
  const std::string record = where + " record " + std::to_string(entry.record);
  if (!entry.before.is_object()) return record + ": new";
  return record + ": " + changed_fields(entry.before, entry.after);
}

}  // namespace mtm
