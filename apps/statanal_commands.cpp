#include "apps/statanal_commands.h"

#include <string>

#include "frontend/command_line/pixel_modes.h"
#include "frontend/command_line/version.h"
#include "frontend/pages/print_pdf_command.h"
#include "frontend/platform/posix_command_files.h"
#include "frontend/platform/system_paper.h"
#include "stats/commands/pchart_command.h"
#include "stats/commands/standard_time_command.h"
#include "stats/commands/work_sampling_command.h"

namespace apps {

namespace {

// print-pdf on the real file system: the current directory, after -C DIR.
int print_pdf_on_disk(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  frontend::PosixCommandFiles files;
  return frontend::run_print_pdf_command("statanal", args, files, frontend::read_system_paper());
}

}  // namespace

const frontend::CommandLineProgram& statanal_command_line() {
  static const frontend::Command commands[] = {
      stats::observations_command(),
      stats::schedule_command(),
      stats::pchart_command<frontend::PosixCommandFiles>(),
      stats::standard_time_command(),
      frontend::print_pdf_command(print_pdf_on_disk),
  };
  static const std::string interactive =
      "With no arguments, or with only " + std::string(frontend::kPixelModeOption) + "=" +
      frontend::pixel_mode_words("|", "|") + " (how drawings reach the terminal; also the variable " +
      frontend::kPixelModeVariable +
      "), statanal starts the interactive program in the terminal (80x25 or "
      "larger); its data files are those of the current directory.";
  static const frontend::CommandLineProgram program{
      "statanal",
      frontend::kPackageName,
      frontend::kPackageVersion,
      "The statistics desk: random numbers for sampling, deviation bands, confidence limits, "
      "t and chi-square tests, regression, distribution tables.",
      interactive,
      commands};
  return program;
}

}  // namespace apps
