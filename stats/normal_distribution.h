#pragma once
// Normal distribution and standard deviation: main-menu choice 2.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_normal_distribution(StatSession& session);

/// The error locations of the normal distribution: the numbers the error trap shows.
#define DESK_NORMAL_DISTRIBUTION_LOCATIONS(X) \
  X(kShowIntroduction, 12001)                 \
  X(kAddToSum, 12010)                         \
  X(kAddToSumOfSquares, 12011)                \
  X(kCountSample, 12012)                      \
  X(kMean, 12020)                             \
  X(kVariance, 12021)                         \
  X(kDeviation, 12022)                        \
  X(kUniverseDeviation, 12023)                \
  X(kBandLow, 12024)                          \
  X(kBandHigh, 12025)                         \
  X(kShowBands, 12026)                        \
  X(kShowSubMenu, 12030)
DESK_LOCATIONS(NormalDistributionLocation, kNormalDistributionLocations, DESK_NORMAL_DISTRIBUTION_LOCATIONS)

}  // namespace stats
