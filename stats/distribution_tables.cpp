#include "stats/distribution_tables.h"

namespace stats {

Next run_distribution_tables(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
