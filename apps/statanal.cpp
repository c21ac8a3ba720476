// statanal: the statistics desk. Without arguments (or with only --graphics=MODE) the
// interactive program; any other arguments are its command line.
#include "apps/statanal_commands.h"
#include "frontend/platform/program_start.h"
#include "stats/stat_program.h"

int main(int argc, char** argv) {
  return frontend::start_program(argc, argv, stats::statanal_profile(), stats::run_statanal,
                                 apps::statanal_command_line());
}
