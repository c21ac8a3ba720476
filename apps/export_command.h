#pragma once
// mtmanal export PROJECT [--format xlsx|csv] [-o PATH]: the project's files of the current
// directory, read without ever being opened for writing, as one xlsx workbook or as one
// CSV file per table.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"

namespace apps {

extern const std::span<const frontend::CommandOption> kExportOptions;

/// Writes PROJECT.xlsx (or -o PATH), or with --format csv (or -o NAME.csv) the files
/// PROJECT-chart.csv, ... into the current folder (or the folder -o PATH, made when only it
/// is missing), or NAME-chart.csv, ... beside -o NAME.csv. A --format that contradicts the
/// output's extension is bad usage. Nothing is left behind on a failure.
int run_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The CSV file of a table: PROJECT-chart.csv for the table Chart.
std::string csv_file_name(const std::string& project, const std::string& table);

}  // namespace apps
