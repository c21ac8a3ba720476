// statanal-commands: the command line of statanal (statanal starts it for any arguments
// but --graphics). Installed beside the programs' private files, not on the PATH.
#include <iostream>

#include "apps/statanal_commands.h"

int main(int argc, char** argv) {
  return frontend::run_command_line(apps::statanal_command_line(), {argv + 1, argv + argc}, std::cout,
                                    std::cerr);
}
