// mtmanal: MTM element analysis charts, observation and summary sheets.
#include "frontend/curses_terminal.h"
#include "mtm/mtm_program.h"

int main() {
  return frontend::run_in_terminal(frontend::Program::kMtmanal, mtm::run_mtmanal);
}
