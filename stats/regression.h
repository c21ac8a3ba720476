#pragma once
// Linear regression and correlation: main-menu choice 6.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_regression(StatSession& session);

/// The error locations of the regression: the numbers the error trap shows.
#define DESK_REGRESSION_LOCATIONS(X) \
  X(kSumX, 16001)                    \
  X(kSumXY, 16002)                   \
  X(kSumY, 16003)                    \
  X(kSumX2, 16004)                   \
  X(kSumY2, 16005)                   \
  X(kProductTerm, 16010)             \
  X(kSpreadX, 16011)                 \
  X(kSpreadY, 16012)                 \
  X(kRootOfSpreads, 16013)           \
  X(kCorrelation, 16014)             \
  X(kSlope, 16015)                   \
  X(kCrossing, 16016)                \
  X(kEstimateY, 16020)               \
  X(kDifferenceFromCrossing, 16021)  \
  X(kEstimateX, 16022)
DESK_LOCATIONS(RegressionLocation, kRegressionLocations, DESK_REGRESSION_LOCATIONS)

}  // namespace stats
