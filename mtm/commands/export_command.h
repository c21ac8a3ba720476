#pragma once
// mtmanal export PROJECT [--format xlsx|csv] [-o PATH]: the project's files of the current
// directory, read without ever being opened for writing, as one xlsx workbook or as one
// CSV file per table.

#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "mtm/motion_card.h"

namespace mtm {

/// The command's line in mtmanal's table; `run` hands run_export_command the files.
frontend::Command export_command(frontend::CommandFunction run);

/// Writes PROJECT.xlsx (or -o PATH), or with --format csv (or -o NAME.csv) the files
/// PROJECT-chart.csv, ... into the current folder (or the folder -o PATH, made when only it
/// is missing), or NAME-chart.csv, ... beside -o NAME.csv. A --format that contradicts the
/// output's extension is bad usage. Nothing is left behind on a failure. `args` are the
/// arguments after "export"; throws UsageError for bad usage and CommandFailure naming the
/// file and the reason when a project file or an output failed.
int run_export_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       const CardSystem& cards);

/// The CSV file of a table: PROJECT-chart.csv for the table Chart.
std::string csv_file_name(const std::string& project, const std::string& table);

}  // namespace mtm
