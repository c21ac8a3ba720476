// statanal: the statistics desk. Without arguments (or with only
// --graphics=MODE) the interactive program; any other arguments are for its command-line
// tool, statanal-commands, which carries the libraries of the commands.
#include "frontend/platform/program_start.h"
#include "stats/stat_program.h"

int main(int argc, char** argv) {
  return frontend::start_program(argc, argv, stats::statanal_profile(), stats::run_statanal);
}
