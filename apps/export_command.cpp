#include "apps/export_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "frontend/command_line/version.h"
#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/platform/output_file.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/tables/csv_text.h"
#include "frontend/tables/xlsx_workbook.h"
#include "mtm/project_export.h"

namespace apps {

namespace {

using frontend::CommandFailure;
using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"format", 0, "FORMAT", "xlsx (the default): one workbook; csv: one file per table"},
    {"output", 'o', "PATH", "the workbook (default PROJECT.xlsx); for csv the folder (default .)"},
};

std::vector<frontend::Table> read_project(const std::string& project) {
  frontend::PosixDisk disk;
  frontend::ReadOnlyDisk read_only(disk);
  frontend::FileTable files(read_only);
  return mtm::project_tables(files, project);
}

void write_workbook(const std::string& project, const std::vector<frontend::Table>& tables,
                    const std::filesystem::path& path) {
  frontend::OutputFile output(path);
  const frontend::WorkbookInfo info{"MTM element analysis of project " + project,
                                    "Exported by mtmanal " + std::string(frontend::kPackageVersion)};
  const std::filesystem::path& scratch = output.scratch_directory();
  try {
    frontend::write_xlsx(output.content_path(), tables, info, scratch);
  } catch (const std::runtime_error& error) {
    throw output.error(error.what());
  }
  output.commit();
}

// Every file is written before any is renamed into place.
void write_csv_files(const std::string& project, const std::vector<frontend::Table>& tables,
                     const std::filesystem::path& folder) {
  std::vector<std::unique_ptr<frontend::OutputFile>> outputs;
  for (const frontend::Table& table : tables) {
    outputs.push_back(std::make_unique<frontend::OutputFile>(folder / csv_file_name(project, table.name)));
    outputs.back()->write(frontend::csv_text(table));
  }
  for (const auto& output : outputs) output->commit();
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
  const std::string format = parsed.value_or("format", "xlsx");
  if (format != "xlsx" && format != "csv") throw UsageError("invalid format '" + format + "' (xlsx or csv)");
  if (!frontend::is_plain_file_name(project)) {
    throw CommandFailure("'" + project + "': a project name holds no path separator (/ or \\)");
  }
  try {
    const std::vector<frontend::Table> tables = read_project(project);
    if (format == "xlsx") {
      write_workbook(project, tables, parsed.value_or("output", project + ".xlsx"));
    } else {
      write_csv_files(project, tables, parsed.value_or("output", "."));
    }
  } catch (const mtm::ProjectFileError& error) {
    throw CommandFailure(error.what());
  } catch (const frontend::OutputError& error) {
    throw CommandFailure(error.what());
  }
  return frontend::kExitSuccess;
}

}  // namespace apps
