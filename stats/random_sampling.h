#pragma once
// Random numbers for sampling: main-menu choice 1.

#include "stats/stat_session.h"

namespace stats {

Next run_random_sampling(StatSession& session);

}  // namespace stats
