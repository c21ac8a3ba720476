#include "mtm/facilities.h"

namespace mtm {

Next run_facilities_menu(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

Next run_facilities_review(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
