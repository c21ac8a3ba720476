// mtmanal-commands: the command line of mtmanal (mtmanal starts it for any arguments
// but --graphics). Installed beside the programs' private files, not on the PATH.
#include <iostream>

#include "apps/mtmanal_commands.h"

int main(int argc, char** argv) {
  return frontend::run_command_line(apps::mtmanal_command_line(), {argv + 1, argv + argc}, std::cout,
                                    std::cerr);
}
