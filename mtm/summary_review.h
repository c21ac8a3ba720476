#pragma once
// Observation and summary review and printout: main-menu choice 6. The review sub-menu
// shows (and, when asked, prints) either the observation sheet or the element analysis
// summary with its figures and grand total. Nothing is written to any file.

#include "mtm/session.h"

namespace mtm {

Next run_summary_review(MtmSession& session);

}  // namespace mtm
