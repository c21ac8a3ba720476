#pragma once
// Confidence limits: main-menu choice 3.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_confidence_limits(StatSession& session);

/// The error locations of the confidence limits: the numbers the error trap shows.
#define DESK_CONFIDENCE_LIMITS_LOCATIONS(X) \
  X(kRequiredShare, 13001)                  \
  X(kTRootUpper, 13030)                     \
  X(kTUpperLimit, 13031)                    \
  X(kTRootLower, 13032)                     \
  X(kTLowerLimit, 13033)                    \
  X(kChiSquareRootUpper, 13040)             \
  X(kChiSquareUpperLimit, 13041)            \
  X(kChiSquareRootLower, 13042)             \
  X(kChiSquareLowerLimit, 13043)
DESK_LOCATIONS(ConfidenceLimitsLocation, kConfidenceLimitsLocations, DESK_CONFIDENCE_LIMITS_LOCATIONS)

}  // namespace stats
