// statanal: the statistics desk.
#include "frontend/platform/terminal_program.h"
#include "stats/stat_program.h"

int main() {
  return frontend::run_in_terminal(stats::statanal_profile(), stats::run_statanal);
}
