#include "mtm/observation_entry.h"

namespace mtm {

Next run_observation_menu(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
