// mtmanal: MTM element analysis charts, observation and summary sheets. Without arguments (or
// with only --graphics=MODE) the interactive program; any other arguments are its command line.
#include "apps/mtmanal_commands.h"
#include "frontend/platform/program_start.h"
#include "mtm/mtm_program.h"

int main(int argc, char** argv) {
  return frontend::start_program(argc, argv, mtm::mtmanal_profile(), mtm::run_mtmanal,
                                 apps::mtmanal_command_line());
}
