#pragma once
// Distribution curve tables: main-menu choice 7.

#include "stats/stat_session.h"

namespace stats {

Next run_distribution_tables(StatSession& session);

}  // namespace stats
