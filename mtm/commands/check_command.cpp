#include "mtm/commands/check_command.h"

#include <memory>

#include "frontend/command_line/json_text.h"
#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "mtm/chart_file.h"
#include "mtm/commands/project_operand.h"

namespace mtm {

namespace {

using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"card", 0, "FILE",
     "the data card (code,tmu,description CSV); else $MTMSTAT_CARD, else $XDG_CONFIG_HOME/mtmstat/card.csv "
     "(~/.config/mtmstat/card.csv) when it exists"},
    {"format", 0, "FORMAT", "text (the default): one finding a line; json: an array of objects"},
};

// A chart or card that cannot be read; the message names the file and the reason.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string read_failure(frontend::Disk& disk, const std::string& file, const frontend::RunError& error,
                         long record = 0) {
  std::string message = disk.resolve(file) + ": ";
  if (record > 0) message += "record " + std::to_string(record) + ": ";
  return message + frontend::error_reason(error.code());
}

// Records 2 to N of the project's chart, read without writing anything.
std::vector<StoredLine> read_chart_lines(frontend::Disk& disk, const std::string& project) {
  frontend::ReadOnlyDisk read_only(disk);
  frontend::FileTable files(read_only);
  ChartFiles chart(files, project);
  if (!read_only.exists(chart.chart_name())) {
    throw Unreadable(chart.chart_name() + ": " + frontend::error_reason(frontend::err::kFileNotFound));
  }
  long n = 0;
  try {
    n = chart.open_existing();
  } catch (const frontend::RunError& error) {
    throw Unreadable(read_failure(read_only, chart.count_name(), error));
  }
  std::vector<StoredLine> lines;
  for (long k = 2; k <= n; ++k) {
    try {
      lines.push_back({k, decode_line(chart.read(k))});
    } catch (const frontend::RunError& error) {
      throw Unreadable(read_failure(read_only, chart.chart_name(), error, k));
    }
  }
  chart.close();
  return lines;
}

struct CheckRequest {
  std::string project;
  std::optional<std::string> card;
  bool json = false;
};

CheckRequest read_request(const std::vector<std::string>& args) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  CheckRequest request{project_operand(parsed), std::nullopt, false};
  refuse_path_separator(request.project, SeparatorRefusal::kUsage);
  if (parsed.has("card")) request.card = parsed.value_or("card", "");
  if (request.card && request.card->empty()) throw UsageError("the card file name is empty");
  const std::string format = parsed.value_or("format", "text");
  if (format != "text" && format != "json")
    throw UsageError("invalid format '" + format + "' (text or json)");
  request.json = format == "json";
  return request;
}

// Each line of a message on its own line of `err`, after the command's name.
void report_unreadable(std::ostream& err, const std::string& message) {
  size_t start = 0;
  for (size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1) {
    err << "mtmanal check: " << message.substr(start, end - start) << '\n';
  }
  err << "mtmanal check: " << message.substr(start) << '\n';
}

}  // namespace

frontend::Command check_command(frontend::CommandFunction run) {
  return {
      "check",
      "PROJECT [--card FILE] [--format text|json]",
      "Checks a project's chart and lists its findings: motion symbols against the data card, symbols and "
      "TMU values given alone, grasps without a reach, positions without a move, elements without a final "
      "release, frequencies the review and the summary sheet count differently, negative values, empty "
      "elements.",
      kOptions,
      run,
      "Text findings are PROJECT:RECORD: ELEMENT: HAND: RULE: message (HAND - for a whole line or "
      "element). Exit status 0 without findings, 1 with findings, 2 for bad usage, 3 when the chart or the "
      "card cannot be read. No data file is opened for writing; the rules are in mtmanal(1), the card's "
      "format in mtmstat-card(5)."};
}

int run_check_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                      const CardSystem& cards, std::ostream& out, std::ostream& err) {
  const CheckRequest request = read_request(args);
  std::vector<Finding> findings;
  try {
    const std::optional<MotionCard> card = find_card(request.card, cards);
    const std::unique_ptr<frontend::Disk> disk = files.current_directory();
    findings = check_chart(read_chart_lines(*disk, request.project), card ? &*card : nullptr);
  } catch (const CardError& error) {
    report_unreadable(err, error.what());
    return kExitUnreadable;
  } catch (const Unreadable& error) {
    report_unreadable(err, error.what());
    return kExitUnreadable;
  }
  out << (request.json ? findings_json(findings) : findings_text(request.project, findings));
  return findings.empty() ? frontend::kExitSuccess : kExitFindings;
}

std::string findings_text(const std::string& project, const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += project + ":" + std::to_string(f.record) + ": " + f.element + ": " +
            std::string(f.hand ? hand_name(*f.hand) : "-") + ": " + std::string(rule_id(f.rule)) + ": " +
            f.message + "\n";
  }
  return text;
}

std::string findings_json(const std::vector<Finding>& findings) {
  std::string json = "[";
  for (size_t k = 0; k < findings.size(); ++k) {
    const Finding& f = findings[k];
    json += k == 0 ? "\n" : ",\n";
    json += "  {\"record\": " + std::to_string(f.record) +
            ", \"element\": " + frontend::json_string(f.element) +
            ", \"hand\": " + (f.hand ? frontend::json_string(hand_name(*f.hand)) : "null") +
            ", \"rule\": " + frontend::json_string(rule_id(f.rule)) +
            ", \"message\": " + frontend::json_string(f.message) + "}";
  }
  return json + (findings.empty() ? "]\n" : "\n]\n");
}

}  // namespace mtm
