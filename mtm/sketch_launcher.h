#pragma once
// Sketch program launcher: main-menu choice 7.

#include "mtm/session.h"

namespace mtm {

Next run_sketch_launcher(MtmSession& session);

}  // namespace mtm
