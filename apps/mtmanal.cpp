// mtmanal: MTM element analysis charts, observation and summary sheets. Without arguments (or
// with only --graphics=MODE, --card FILE, --card-lookup) the interactive program; any other
// arguments are its command line.
#include <iostream>

#include "apps/mtmanal_commands.h"
#include "apps/mtmanal_start.h"
#include "apps/posix_card_system.h"
#include "frontend/platform/program_start.h"
#include "mtm/mtm_program.h"

int main(int argc, char** argv) {
  const auto prepare = [](const frontend::StartArguments& options) {
    return apps::prepare_mtmanal_run(options, apps::PosixCardSystem{}, std::cerr);
  };
  return frontend::start_program(argc, argv, mtm::mtmanal_profile(), apps::kMtmanalStartOptions, prepare,
                                 apps::mtmanal_command_line());
}
