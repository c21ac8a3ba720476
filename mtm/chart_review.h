#pragma once
// Element analysis chart review and printout: main-menu choice 4.

#include "mtm/session.h"

namespace mtm {

Next run_chart_review(MtmSession& session);

}  // namespace mtm
