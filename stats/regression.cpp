#include "stats/regression.h"

namespace stats {

Next run_regression(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
