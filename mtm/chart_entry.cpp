#include "mtm/chart_entry.h"

namespace mtm {

Next run_chart_entry(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
