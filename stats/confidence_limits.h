#pragma once
// Confidence limits: main-menu choice 3.

#include "stats/stat_session.h"

namespace stats {

Next run_confidence_limits(StatSession& session);
/// Continues at the choice of values to use, below the distribution tables' menu
/// (entry 5 of the tables).
Next resume_confidence_limits(StatSession& session);

}  // namespace stats
