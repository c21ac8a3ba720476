#include "mtm/commands/history_command.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "frontend/files/read_only_disk.h"
#include "mtm/change_journal.h"
#include "mtm/commands/project_operand.h"

namespace mtm {

namespace {

using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"format", 0, "FORMAT", "text (the default): one entry a line; json: the entries as JSON Lines"},
    {"since", 0, "TIME", "only entries at or after TIME (UTC, 2024-05-01 or 2024-05-01T14:03:09Z or a part)"},
    {"record", 0, "N", "only the changes of record N of a record file (1: a chart's header)"},
};

struct HistoryRequest {
  std::string project;
  bool json = false;
  std::string since;
  std::optional<long> record;
};

// A leading part of "YYYY-MM-DDTHH:MM:SSZ" that ends with a whole field: digits where it has
// digits, the rest as it is.
bool is_time_prefix(const std::string& time) {
  static constexpr std::string_view kTemplate = "0000-00-00T00:00:00Z";
  static constexpr size_t kFieldEnds[] = {4, 7, 10, 13, 16, 19, 20};
  if (std::find(std::begin(kFieldEnds), std::end(kFieldEnds), time.size()) == std::end(kFieldEnds))
    return false;
  for (size_t i = 0; i < time.size(); ++i) {
    const bool digit = time[i] >= '0' && time[i] <= '9';
    if (kTemplate[i] == '0' ? !digit : time[i] != kTemplate[i]) return false;
  }
  return true;
}

// A record number as typed: decimal digits only, from 1.
std::optional<long> record_number(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
    return std::nullopt;
  return value;
}

HistoryRequest read_request(const std::vector<std::string>& args) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  HistoryRequest request{project_operand(parsed), false, parsed.value_or("since", ""), std::nullopt};
  refuse_path_separator(request.project, SeparatorRefusal::kUsage);
  const std::string format = parsed.value_or("format", "text");
  if (format != "text" && format != "json")
    throw UsageError("invalid format '" + format + "' (text or json)");
  request.json = format == "json";
  if (parsed.has("since") && !is_time_prefix(request.since))
    throw UsageError("invalid time '" + request.since + "' (as 2024-05-01T14:03:09Z, or a leading part)");
  if (parsed.has("record")) {
    const std::string text = parsed.value_or("record", "");
    const std::optional<long> n = record_number(text);
    if (!n) throw UsageError("invalid record '" + text + "' (a whole number from 1)");
    request.record = n;
  }
  return request;
}

bool selected(const HistoryRequest& request, const JournalEntry& entry) {
  if (entry.time.compare(0, request.since.size(), request.since) < 0) return false;
  return !request.record || (!changes_whole_files(entry.action) && entry.record == *request.record);
}

}  // namespace

std::string history_line(const JournalEntry& entry) {
  std::string line = std::to_string(entry.sequence) + " " + entry.time + " " + entry.user + "@" + entry.host +
                     " " + std::string(action_name(entry.action)) + " " + change_summary(entry);
  if (entry.total_tmu) line += " total " + Json(*entry.total_tmu).dump();
  return line + "\n";
}

frontend::Command history_command(frontend::CommandFunction run) {
  return {
      "history",
      "PROJECT [--format text|json] [--since TIME] [--record N]",
      "Lists the stored changes of a project from its change journal (PROJECT.journal.jsonl): who, when, "
      "which record and what changed, and the chart's total TMU after each chart change.",
      kOptions,
      run,
      "Only the entries whose changes are in the files are listed; nothing is written and no lock is "
      "taken. Text lines are SEQ TIME USER@HOST ACTION CHANGE [total TMU]; json prints the entries as the "
      "journal holds them, one a line."};
}

int run_history_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                        std::ostream& out) {
  const HistoryRequest request = read_request(args);
  const std::unique_ptr<frontend::Disk> disk = files.current_directory();
  frontend::ReadOnlyDisk read_only(*disk);
  for (const JournalEntry& entry : entries_in_files(read_only, request.project)) {
    if (selected(request, entry)) out << (request.json ? journal_line(entry) : history_line(entry));
  }
  return frontend::kExitSuccess;
}

}  // namespace mtm
