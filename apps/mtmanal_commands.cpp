#include "apps/mtmanal_commands.h"

#include "apps/export_command.h"
#include "frontend/command_line/version.h"

namespace apps {

namespace {

const frontend::Command kCommands[] = {
    {"export", "PROJECT [--format xlsx|csv] [-o PATH]",
     "Writes the project's chart, elements and totals, summary, observation and facilities as an xlsx "
     "workbook (PROJECT.xlsx) or as CSV files (PROJECT-chart.csv, ...).",
     kExportOptions, run_export},
};

}  // namespace

const frontend::CommandLineProgram& mtmanal_command_line() {
  static const frontend::CommandLineProgram program{
      "mtmanal",
      frontend::kPackageName,
      frontend::kPackageVersion,
      "MTM element analysis: charts and their review, observation and summary sheets.",
      "With no arguments mtmanal starts the interactive program in the terminal (80x25 or "
      "larger); its data files are those of the current directory.",
      kCommands};
  return program;
}

}  // namespace apps
