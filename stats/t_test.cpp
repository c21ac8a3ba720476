#include "stats/t_test.h"

namespace stats {

Next run_t_test(StatSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace stats
