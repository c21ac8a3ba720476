// mtmanal: MTM element analysis charts, observation and summary sheets.
#include "frontend/platform/terminal_program.h"
#include "mtm/mtm_program.h"

int main() {
  return frontend::run_in_terminal(mtm::mtmanal_profile(), mtm::run_mtmanal);
}
