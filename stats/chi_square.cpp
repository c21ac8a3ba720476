#include "stats/chi_square.h"

namespace stats {

Next run_chi_square(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
