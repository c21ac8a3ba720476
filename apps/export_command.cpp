#include "apps/export_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "apps/posix_card_system.h"
#include "frontend/command_line/version.h"
#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/tables/csv_text.h"
#include "frontend/tables/xlsx_workbook_plugin.h"
#include "mtm/check_sheets.h"
#include "mtm/project_export.h"

namespace apps {

namespace {

using frontend::CommandFailure;
using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"format", 0, "FORMAT",
     "xlsx: one workbook; csv: one file per table (default: as the output's name ends, else xlsx)"},
    {"output", 'o', "PATH",
     "the workbook (default PROJECT.xlsx); for csv the folder (default .) or NAME.csv for NAME-chart.csv, "
     "..."},
    {"card", 0, "FILE",
     "check the chart against this data card too; the sheet Checks is then always written (without it, "
     "only when a rule finds something)"},
};

// The format an output's name asks for: its extension .xlsx or .csv, in any letter case.
std::string format_of_name(const std::string& output) {
  std::string extension = std::filesystem::path(output).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".xlsx" || extension == ".csv" ? extension.substr(1) : "";
}

// --format, else the format the output's name asks for, else xlsx. Throws UsageError when
// the two contradict each other or the format is unknown.
std::string chosen_format(const frontend::ParsedArguments& parsed) {
  const std::string by_name = format_of_name(parsed.value_or("output", ""));
  const std::string format = parsed.value_or("format", by_name.empty() ? "xlsx" : by_name);
  if (format != "xlsx" && format != "csv") throw UsageError("invalid format '" + format + "' (xlsx or csv)");
  if (!by_name.empty() && by_name != format) {
    throw UsageError("the output '" + parsed.value_or("output", "") + "' is named for " + by_name +
                     ", not for --format " + format);
  }
  return format;
}

// The project's tables and, where the checks find something or a card is given, Checks.
std::vector<frontend::Table> read_project(const std::string& project, const mtm::MotionCard* card) {
  frontend::PosixDisk disk;
  frontend::ReadOnlyDisk read_only(disk);
  frontend::FileTable files(read_only);
  std::vector<frontend::Table> tables = mtm::project_tables(files, project);
  mtm::add_checks_table(tables, files, project, card);
  return tables;
}

// The card of --card, none without it (the card of the environment is not used: an
// export's sheets do not change with it).
std::optional<mtm::MotionCard> option_card(const frontend::ParsedArguments& parsed) {
  if (!parsed.has("card")) return std::nullopt;
  const std::string file = parsed.value_or("card", "");
  if (file.empty()) throw UsageError("the card file name is empty");
  try {
    return mtm::find_card(file, PosixCardSystem{});
  } catch (const mtm::CardError& error) {
    throw CommandFailure(error.what());
  }
}

void write_workbook(const std::string& project, const std::vector<frontend::Table>& tables,
                    const std::filesystem::path& path) {
  frontend::OutputFile output(path);
  const frontend::WorkbookInfo info{"MTM element analysis of project " + project,
                                    "Exported by mtmanal " + std::string(frontend::kPackageVersion)};
  const std::filesystem::path& scratch = output.scratch_directory();
  try {
    frontend::xlsx_workbook_plugin().write_xlsx(output.content_path(), tables, info, mtm::project_charts(),
                                                scratch);
  } catch (const std::runtime_error& error) {
    throw output.error(error.what());
  }
  output.commit();
}

// The folder of the CSV files, made when it is missing (its parent must exist). Removed
// again by the destructor unless kept, and only while it is still empty.
class CsvFolder {
 public:
  explicit CsvFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) folder_ = ".";
    std::error_code error;
    if (std::filesystem::is_directory(folder_, error)) return;
    made_ = std::filesystem::create_directory(folder_, error);
    if (error) throw frontend::OutputError(folder_.string() + ": " + error.message());
  }
  ~CsvFolder() {
    std::error_code ignored;
    if (made_ && !kept_) std::filesystem::remove(folder_, ignored);
  }
  CsvFolder(const CsvFolder&) = delete;
  CsvFolder& operator=(const CsvFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  void keep() { kept_ = true; }

 private:
  std::filesystem::path folder_;
  bool made_ = false;
  bool kept_ = false;
};

// Every file is written under a temporary name before any is renamed into place; the
// renames follow one by one (a kill between two of them leaves some files new, some old).
void write_csv_files(const std::vector<frontend::Table>& tables, const std::filesystem::path& folder,
                     const std::string& stem) {
  CsvFolder target(folder);
  std::vector<std::unique_ptr<frontend::OutputFile>> outputs;
  for (const frontend::Table& table : tables) {
    outputs.push_back(
        std::make_unique<frontend::OutputFile>(target.path() / csv_file_name(stem, table.name)));
    outputs.back()->write(frontend::csv_text(table));
  }
  for (const auto& output : outputs) output->commit();
  target.keep();
}

// -o FOLDER (default .) gives FOLDER/PROJECT-chart.csv, ...; -o DIR/NAME.csv gives
// DIR/NAME-chart.csv, ...
void write_csv_output(const std::string& project, const std::vector<frontend::Table>& tables,
                      const std::string& output) {
  if (format_of_name(output) == "csv") {
    const std::filesystem::path path(output);
    write_csv_files(tables, path.parent_path(), path.stem().string());
  } else {
    write_csv_files(tables, output, project);
  }
}

}  // namespace

const std::span<const frontend::CommandOption> kExportOptions = kOptions;

std::string csv_file_name(const std::string& project, const std::string& table) {
  std::string name = table;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return project + "-" + name + ".csv";
}

int run_export(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  if (parsed.operands.empty()) throw UsageError("missing PROJECT");
  if (parsed.operands.size() > 1) throw UsageError("unexpected argument '" + parsed.operands[1] + "'");
  const std::string& project = parsed.operands[0];
  if (project.empty()) throw UsageError("the project name is empty");
  const std::string format = chosen_format(parsed);
  if (!frontend::is_plain_file_name(project)) {
    throw CommandFailure(frontend::path_separator_message(project));
  }
  const std::optional<mtm::MotionCard> card = option_card(parsed);
  try {
    const std::vector<frontend::Table> tables = read_project(project, card ? &*card : nullptr);
    if (format == "xlsx") {
      write_workbook(project, tables, parsed.value_or("output", project + ".xlsx"));
    } else {
      write_csv_output(project, tables, parsed.value_or("output", "."));
    }
  } catch (const mtm::ProjectFileError& error) {
    throw CommandFailure(error.what());
  } catch (const frontend::OutputError& error) {
    throw CommandFailure(error.what());
  } catch (const frontend::RunError& error) {
    throw CommandFailure(frontend::error_message(project, error.code()));
  }
  return frontend::kExitSuccess;
}

}  // namespace apps
