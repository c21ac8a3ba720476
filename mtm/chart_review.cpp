#include "mtm/chart_review.h"

namespace mtm {

Next run_chart_review(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
