#pragma once
// Linear regression and correlation: main-menu choice 6.

#include "stats/stat_session.h"

namespace stats {

Next run_regression(StatSession& session);

}  // namespace stats
