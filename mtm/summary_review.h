#pragma once
// Observation and summary review and printout: main-menu choice 6.

#include "mtm/session.h"

namespace mtm {

Next run_summary_review(MtmSession& session);

}  // namespace mtm
