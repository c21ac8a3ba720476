#pragma once
// Distribution curve tables: main-menu choice 7, also reached from the confidence limits.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

/// The tables menu: entries 1 to 3 show Z.HLP, T.HLP or CHIS.HLP page by page, 4 goes to
/// the main menu, 5 continues the confidence limits below the menu; anything else shows
/// the menu again.
Next run_distribution_tables(StatSession& session);

/// The error locations of the distribution tables: the numbers the error trap shows.
#define DESK_DISTRIBUTION_TABLES_LOCATIONS(X) \
  X(kShowTablesMenu, 17001)                   \
  X(kShowZTable, 17003)                       \
  X(kShowTTable, 17004)                       \
  X(kShowChiSquareTable, 17005)
DESK_LOCATIONS(DistributionTablesLocation, kDistributionTablesLocations, DESK_DISTRIBUTION_TABLES_LOCATIONS)

}  // namespace stats
