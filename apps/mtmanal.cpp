// mtmanal: MTM element analysis charts, observation and summary sheets. Without arguments
// the interactive program; with arguments the command line.
#include <iostream>

#include "apps/mtmanal_commands.h"
#include "frontend/platform/terminal_program.h"
#include "mtm/mtm_program.h"

int main(int argc, char** argv) {
  if (argc <= 1) return frontend::run_in_terminal(mtm::mtmanal_profile(), mtm::run_mtmanal);
  return frontend::run_command_line(apps::mtmanal_command_line(), {argv + 1, argv + argc}, std::cout,
                                    std::cerr);
}
