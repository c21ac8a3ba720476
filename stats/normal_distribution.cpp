#include "stats/normal_distribution.h"

namespace stats {

Next run_normal_distribution(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
