#include "stats/random_sampling.h"

namespace stats {

Next run_random_sampling(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
