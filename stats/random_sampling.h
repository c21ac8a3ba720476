#pragma once
// Random numbers for sampling: main-menu choice 1.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_random_sampling(StatSession& session);

/// The error locations of the random sampling: the numbers the error trap shows.
#define DESK_RANDOM_SAMPLING_LOCATIONS(X) \
  X(kPrintTitle, 11001)                   \
  X(kDrawFigure, 11010)                   \
  X(kPrintFigure, 11011)
DESK_LOCATIONS(RandomSamplingLocation, kRandomSamplingLocations, DESK_RANDOM_SAMPLING_LOCATIONS)

}  // namespace stats
