#include "mtm/commands/import_command.h"

#include <algorithm>
#include <memory>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/tables/csv_reader.h"
#include "frontend/tables/xlsx_workbook_plugin.h"
#include "mtm/chart_file.h"
#include "mtm/chart_import.h"
#include "mtm/commands/project_operand.h"

namespace mtm {

namespace {

using frontend::CommandFailure;
using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"card", 0, "FILE",
     "the data card for empty TMU beside a motion; else $MTMSTAT_CARD, else "
     "$XDG_CONFIG_HOME/mtmstat/card.csv (~/.config/mtmstat/card.csv) when it exists"},
    {"header", 0, "FILE", "the chart header (field, value rows), a CSV file or a workbook's Header sheet"},
    {"replace", 0, "", "replace the project's chart when it has one"},
    {"dry-run", 0, "", "check the input and report; write nothing"},
};

struct ImportRequest {
  std::string project;
  std::string file;
  std::optional<std::string> header_file;
  std::optional<std::string> card;
  bool replace = false;
  bool dry_run = false;
};

std::optional<std::string> named_file(const frontend::ParsedArguments& parsed, const char* option,
                                      const char* what) {
  if (!parsed.has(option)) return std::nullopt;
  std::string name = parsed.value_or(option, "");
  if (name.empty()) throw UsageError(std::string("the ") + what + " file name is empty");
  return name;
}

ImportRequest read_request(const std::vector<std::string>& args) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  ImportRequest request;
  request.project = project_operand(parsed, "file");
  refuse_path_separator(request.project, SeparatorRefusal::kUsage);
  request.file = parsed.operands[1];
  request.header_file = named_file(parsed, "header", "header");
  request.card = named_file(parsed, "card", "card");
  request.replace = parsed.has("replace");
  request.dry_run = parsed.has("dry-run");
  return request;
}

// Invalid input: every problem, one a line, already reported.
class InvalidInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A readable input's grids: the chart's and, from a workbook, its Header sheet.
struct InputGrids {
  std::optional<ImportGrid> chart;
  std::optional<ImportGrid> header;
};

bool is_workbook(const std::string& bytes) {
  return bytes.size() >= 4 && bytes.compare(0, 4, "PK\x03\x04") == 0;
}

const frontend::XlsxSheet* sheet_named(const frontend::XlsxWorkbookSheets& book, std::string_view name) {
  for (const frontend::XlsxSheet& sheet : book.sheets) {
    if (frontend::same_name_ignoring_case(sheet.name, name)) return &sheet;
  }
  return nullptr;
}

InputGrids workbook_grids(const std::string& file, std::string bytes) {
  frontend::XlsxWorkbookSheets book;
  try {
    book = frontend::xlsx_workbook_plugin().read_xlsx_sheets(std::move(bytes));
  } catch (const std::runtime_error& error) {
    throw CommandFailure(file + ": " + error.what());
  }
  if (book.sheets.empty()) throw CommandFailure(file + ": the workbook has no sheet");
  const frontend::XlsxSheet* chart = sheet_named(book, "Chart");
  InputGrids grids{sheet_grid(file, chart ? *chart : book.sheets.front()), std::nullopt};
  if (const frontend::XlsxSheet* header = sheet_named(book, "Header"))
    grids.header = sheet_grid(file, *header);
  return grids;
}

ImportGrid csv_file_grid(const std::string& file, const std::string& text) {
  try {
    const frontend::CsvDocument document = frontend::read_csv(text);
    std::vector<std::vector<std::string>> records;
    records.reserve(document.records.size());
    for (const frontend::CsvRecord& record : document.records) {
      std::vector<std::string>& fields = records.emplace_back();
      for (const frontend::CsvField& field : record.fields) fields.push_back(field.text);
    }
    return csv_grid(file, records, document.decimal_mark == ',');
  } catch (const frontend::CsvSyntaxError& error) {
    throw InvalidInput(file + ":" + std::to_string(error.position().line) + ":" +
                       std::to_string(error.position().column) + ": " + error.reason());
  }
}

std::string read_input(const ImportSystem& system, const std::string& file) {
  std::optional<std::string> bytes;
  try {
    bytes = system.read_input(file);
  } catch (const std::runtime_error& error) {
    throw CommandFailure(file + ": " + error.what());
  }
  if (!bytes) throw CommandFailure(file + ": " + frontend::error_reason(frontend::err::kFileNotFound));
  return std::move(*bytes);
}

InputGrids input_grids(const ImportSystem& system, const std::string& file) {
  std::string bytes = read_input(system, file);
  if (is_workbook(bytes)) return workbook_grids(file, std::move(bytes));
  return {csv_file_grid(file, bytes), std::nullopt};
}

// The header file's grid: a workbook's Header sheet (else its first sheet), or a CSV file.
ImportGrid header_file_grid(const ImportSystem& system, const std::string& file) {
  InputGrids grids = input_grids(system, file);
  return grids.header ? std::move(*grids.header) : std::move(*grids.chart);
}

TmuLookup card_lookup(const std::optional<MotionCard>& card) {
  if (!card) return {};
  return [&card](std::string_view code) -> std::optional<float> {
    const CardCode* row = card->find(code);
    if (row == nullptr) return std::nullopt;
    return static_cast<float>(row->tmu);
  };
}

// The checked chart, or InvalidInput with every problem.
ImportedChart checked_chart(const ImportRequest& request, const ImportSystem& system) {
  InputGrids grids = input_grids(system, request.file);
  if (request.header_file) grids.header = header_file_grid(system, *request.header_file);
  std::optional<MotionCard> card;
  try {
    card = find_card(request.card, system.cards);
  } catch (const CardError& error) {
    throw CommandFailure(error.what());
  }
  ImportedChart chart =
      import_chart(*grids.chart, grids.header ? &*grids.header : nullptr, card_lookup(card));
  if (chart.valid()) return chart;
  std::string lines;
  for (const ImportProblem& problem : chart.problems) lines += (lines.empty() ? "" : "\n") + problem.line();
  throw InvalidInput(lines);
}

std::string line_count(size_t n) {
  return std::to_string(n) + (n == 1 ? " line" : " lines");
}

// Refuses a chart that exists unless it is to be replaced.
void check_replacement(frontend::Disk& disk, const ChartFiles& chart, const ImportRequest& request) {
  if (request.replace) return;
  for (const std::string& name : {chart.chart_name(), chart.count_name()}) {
    if (disk.exists(name)) {
      throw CommandFailure(request.project + " has a chart (" + disk.resolve(name) +
                           "); --replace replaces it; nothing written");
    }
  }
}

// Under the project's lock: the journal entry, then both files in one commit.
void write_chart(frontend::Disk& disk, const ImportRequest& request, const ImportedChart& imported,
                 const JournalAuthor& author) {
  frontend::FileTable files(disk);
  ChartFiles chart(files, request.project);
  try {
    disk.claim_project(request.project);
  } catch (const frontend::RunError& error) {
    if (error.code() != frontend::err::kWriteProtected) throw;
    throw CommandFailure(request.project + " is busy: another mtmanal is changing it; nothing written");
  }
  chart.recover();
  check_replacement(disk, chart, request);
  const WholeChart whole = whole_chart(imported.header, imported.lines);
  ChangeJournal journal(disk, request.project, author);
  journal.record_files(JournalAction::kImport,
                       {{ProjectFile::kChart, whole.chart}, {ProjectFile::kChartCount, whole.count}});
  chart.replace_whole(whole);
  disk.release_project();
}

// Each line of a message on its own line of `err`; problems at a place stand alone.
void report(std::ostream& err, const std::string& message, bool with_name) {
  size_t start = 0;
  for (size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1) {
    err << (with_name ? "mtmanal import: " : "") << message.substr(start, end - start) << '\n';
  }
  err << (with_name ? "mtmanal import: " : "") << message.substr(start) << '\n';
}

}  // namespace

frontend::Command import_command(frontend::CommandFunction run) {
  return {
      "import",
      "PROJECT FILE [--card FILE] [--header FILE] [--replace] [--dry-run]",
      "Makes a project's chart from a spreadsheet: FILE is a CSV file or an xlsx workbook as export writes "
      "them, or any sheet or CSV file whose first row names the columns Left description, Left frequency, "
      "Left motion, Left TMU, Right TMU, Right motion, Right frequency and Right description. Every value "
      "is checked first; the chart is written only when all are good, in one commit.",
      kOptions,
      run,
      "Problems are FILE:ROW:COLUMN: message (a workbook's as FILE: Sheet!CELL: message). Exit status 0 "
      "when the chart was written (with --dry-run: is valid), 1 for invalid input, an existing chart "
      "without --replace or a busy project (nothing written), 2 for bad usage. See mtmanal(1)."};
}

int run_import_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       const ImportSystem& system, std::ostream& out, std::ostream& err) {
  const ImportRequest request = read_request(args);
  ImportedChart chart;
  try {
    chart = checked_chart(request, system);
  } catch (const InvalidInput& error) {
    report(err, error.what(), false);
    report(err, request.file + ": invalid; nothing written", true);
    return frontend::kExitFailure;
  }
  const std::unique_ptr<frontend::Disk> disk = files.current_directory();
  if (request.dry_run) {
    frontend::FileTable table(*disk);
    check_replacement(*disk, ChartFiles(table, request.project), request);
    out << request.file << ": " << line_count(chart.lines.size()) << ", valid; nothing written (--dry-run)\n";
    return frontend::kExitSuccess;
  }
  try {
    write_chart(*disk, request, chart, system.author);
  } catch (const frontend::RunError& error) {
    throw CommandFailure(frontend::error_message(request.project, error.code()) + "; nothing written");
  }
  out << request.project << ": " << line_count(chart.lines.size()) << " imported from " << request.file
      << '\n';
  return frontend::kExitSuccess;
}

}  // namespace mtm
