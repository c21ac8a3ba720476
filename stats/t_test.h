#pragma once
// The t test: main-menu choice 4.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_t_test(StatSession& session);

/// The error locations of the t test: the numbers the error trap shows.
#define DESK_T_TEST_LOCATIONS(X) \
  X(kTSpread, 14001)             \
  X(kTValue, 14002)
DESK_LOCATIONS(TTestLocation, kTTestLocations, DESK_T_TEST_LOCATIONS)

}  // namespace stats
