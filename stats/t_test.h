#pragma once
// The t test: main-menu choice 4.

#include "stats/stat_session.h"

namespace stats {

Next run_t_test(StatSession& session);

}  // namespace stats
