#include "mtm/commands/export_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "frontend/command_line/version.h"
#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/tables/csv_text.h"
#include "frontend/tables/xlsx_workbook_plugin.h"
#include "mtm/change_journal.h"
#include "mtm/chart_reading.h"
#include "mtm/check_sheets.h"
#include "mtm/commands/project_operand.h"
#include "mtm/project_export.h"

namespace mtm {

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
    {"history", 0, "", "also the sheet History: the change journal's entries whose changes are in the files"},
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

// The project's tables; where the checks find something or a card is given, Checks; with
// with_history, History.
std::vector<frontend::Table> read_project(frontend::CommandFiles& files, const std::string& project,
                                          const MotionCard* card, bool with_history) {
  const std::unique_ptr<frontend::Disk> disk = files.current_directory();
  frontend::ReadOnlyDisk read_only(*disk);
  ChartReadingDisk chart_view(read_only, project);
  frontend::FileTable table(chart_view);
  std::vector<frontend::Table> tables = project_tables(table, project);
  add_checks_table(tables, table, project, card);
  if (with_history) tables.push_back(history_table(entries_in_files(read_only, project)));
  return tables;
}

// The card of --card, none without it (the card of the environment is not used: an
// export's sheets do not change with it).
std::optional<MotionCard> option_card(const frontend::ParsedArguments& parsed, const CardSystem& cards) {
  if (!parsed.has("card")) return std::nullopt;
  const std::string file = parsed.value_or("card", "");
  if (file.empty()) throw UsageError("the card file name is empty");
  try {
    return find_card(file, cards);
  } catch (const CardError& error) {
    throw CommandFailure(error.what());
  }
}

void write_workbook(frontend::CommandFiles& files, const std::string& project,
                    const std::vector<frontend::Table>& tables, const std::string& path) {
  const std::unique_ptr<frontend::StagedOutput> output = files.stage(path);
  const frontend::WorkbookInfo info{"MTM element analysis of project " + project,
                                    "Exported by mtmanal " + std::string(frontend::kPackageVersion)};
  const std::string scratch = output->scratch_folder();
  try {
    frontend::xlsx_workbook_plugin().write_xlsx(output->content_path(), tables, info, project_charts(),
                                                scratch);
  } catch (const std::runtime_error& error) {
    throw output->error(error.what());
  }
  output->commit();
}

// The folder of the CSV files, made when it is missing (its parent must exist). Removed
// again by the destructor unless kept, and only while it is still empty.
class CsvFolder {
 public:
  CsvFolder(frontend::CommandFiles& files, std::string folder)
      : files_(files),
        folder_(folder.empty() ? "." : std::move(folder)),
        made_(files_.make_folder(folder_)) {}
  ~CsvFolder() {
    if (made_ && !kept_) files_.remove_empty_folder(folder_);
  }
  CsvFolder(const CsvFolder&) = delete;
  CsvFolder& operator=(const CsvFolder&) = delete;

  std::filesystem::path path() const { return folder_; }
  void keep() { kept_ = true; }

 private:
  frontend::CommandFiles& files_;
  std::string folder_;
  bool made_;
  bool kept_ = false;
};

// Every file is written under a temporary name before any is renamed into place; the
// renames follow one by one (a kill between two of them leaves some files new, some old).
void write_csv_files(frontend::CommandFiles& files, const std::vector<frontend::Table>& tables,
                     const std::filesystem::path& folder, const std::string& stem) {
  CsvFolder target(files, folder.string());
  std::vector<std::unique_ptr<frontend::StagedOutput>> outputs;
  for (const frontend::Table& table : tables) {
    outputs.push_back(files.stage((target.path() / csv_file_name(stem, table.name)).string()));
    outputs.back()->write(frontend::csv_text(table));
  }
  for (const auto& output : outputs) output->commit();
  target.keep();
}

// -o FOLDER (default .) gives FOLDER/PROJECT-chart.csv, ...; -o DIR/NAME.csv gives
// DIR/NAME-chart.csv, ...
void write_csv_output(frontend::CommandFiles& files, const std::string& project,
                      const std::vector<frontend::Table>& tables, const std::string& output) {
  if (format_of_name(output) == "csv") {
    const std::filesystem::path path(output);
    write_csv_files(files, tables, path.parent_path(), path.stem().string());
  } else {
    write_csv_files(files, tables, output, project);
  }
}

}  // namespace

frontend::Command export_command(frontend::CommandFunction run) {
  return {"export", "PROJECT [--format xlsx|csv] [-o PATH] [--card FILE] [--history]",
          "Writes the project's chart, elements and totals, summary, observation and facilities as an xlsx "
          "workbook (PROJECT.xlsx) or as CSV files (PROJECT-chart.csv, ...), and the findings of the chart "
          "checks (the sheet Checks) when a card is given or a rule finds something.",
          kOptions, run};
}

std::string csv_file_name(const std::string& project, const std::string& table) {
  std::string name = table;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return project + "-" + name + ".csv";
}

int run_export_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       const CardSystem& cards) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  const std::string project = project_operand(parsed);
  const std::string format = chosen_format(parsed);
  refuse_path_separator(project, SeparatorRefusal::kFailure);
  const std::optional<MotionCard> card = option_card(parsed, cards);
  try {
    const std::vector<frontend::Table> tables =
        read_project(files, project, card ? &*card : nullptr, parsed.has("history"));
    if (format == "xlsx") {
      write_workbook(files, project, tables, parsed.value_or("output", project + ".xlsx"));
    } else {
      write_csv_output(files, project, tables, parsed.value_or("output", "."));
    }
  } catch (const ProjectFileError& error) {
    throw CommandFailure(error.what());
  } catch (const frontend::CommandFileError& error) {
    throw CommandFailure(error.what());
  } catch (const frontend::RunError& error) {
    throw CommandFailure(frontend::error_message(project, error.code()));
  }
  return frontend::kExitSuccess;
}

}  // namespace mtm
