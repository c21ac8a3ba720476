#include "mtm/sketch_launcher.h"

namespace mtm {

Next run_sketch_launcher(MtmSession& session) {
  // Not built yet: back to the main menu.
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
