#pragma once
// The chi-square test: main-menu choice 5.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

Next run_chi_square(StatSession& session);

/// The error locations of the chi-square test: the numbers the error trap shows.
#define DESK_CHI_SQUARE_LOCATIONS(X) \
  X(kRoot, 15001)                    \
  X(kSpread, 15002)                  \
  X(kGap, 15003)                     \
  X(kChiSquareValue, 15004)
DESK_LOCATIONS(ChiSquareLocation, kChiSquareLocations, DESK_CHI_SQUARE_LOCATIONS)

}  // namespace stats
