// statanal: the statistics desk. Without arguments the interactive program; with
// arguments the command line.
#include <iostream>

#include "apps/statanal_commands.h"
#include "frontend/platform/terminal_program.h"
#include "stats/stat_program.h"

int main(int argc, char** argv) {
  if (argc <= 1) return frontend::run_in_terminal(stats::statanal_profile(), stats::run_statanal);
  return frontend::run_command_line(apps::statanal_command_line(), {argv + 1, argv + argc}, std::cout,
                                    std::cerr);
}
