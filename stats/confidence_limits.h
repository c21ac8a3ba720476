#pragma once
// Confidence limits: main-menu choice 3.

#include "stats/stat_session.h"

namespace stats {

Next run_confidence_limits(StatSession& session);

}  // namespace stats
