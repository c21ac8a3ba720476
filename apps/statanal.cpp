// statanal: the statistics desk.
#include "frontend/curses_terminal.h"
#include "stats/stat_program.h"

int main() {
  return frontend::run_in_terminal(frontend::Program::kStatanal, stats::run_statanal);
}
