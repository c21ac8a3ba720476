#include "mtm/summary_review.h"

namespace mtm {

Next run_summary_review(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
