#pragma once
// The chi-square test: main-menu choice 5.

#include "stats/stat_session.h"

namespace stats {

Next run_chi_square(StatSession& session);

}  // namespace stats
