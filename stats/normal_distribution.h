#pragma once
// Normal distribution and standard deviation: main-menu choice 2.

#include "stats/stat_session.h"

namespace stats {

Next run_normal_distribution(StatSession& session);

}  // namespace stats
