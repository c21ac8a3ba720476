#include "apps/statanal_commands.h"

#include "frontend/command_line/version.h"

namespace apps {

const frontend::CommandLineProgram& statanal_command_line() {
  static const frontend::CommandLineProgram program{
      "statanal",
      frontend::kPackageName,
      frontend::kPackageVersion,
      "The statistics desk: random numbers for sampling, deviation bands, confidence limits, "
      "t and chi-square tests, regression, distribution tables.",
      "With no arguments statanal starts the interactive program in the terminal (80x25 or "
      "larger); its data files are those of the current directory.",
      {}};
  return program;
}

}  // namespace apps
