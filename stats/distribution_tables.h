#pragma once
// Distribution curve tables: the menu of main-menu choice 7, also reached from the
// confidence limits.

#include <array>

#include "frontend/console/errors.h"
#include "stats/stat_session.h"

namespace stats {

/// Where the tables menu leaves for.
enum class TablesExit {
  kMainMenu,          ///< entry 4
  kConfidenceLimits,  ///< entry 5: the confidence limits continue below the menu
};

/// The tables menu: entries 1 to 3 show Z.HLP, T.HLP or CHIS.HLP page by page, 4 and 5
/// leave it; anything else shows the menu again. The caller goes on where it leaves for
/// (the development dialogues continue the confidence limits).
TablesExit run_tables_menu(StatSession& session);

/// The error locations of the distribution tables: the numbers the error trap shows.
#define DESK_DISTRIBUTION_TABLES_LOCATIONS(X) \
  X(kShowTablesMenu, 17001)                   \
  X(kShowZTable, 17003)                       \
  X(kShowTTable, 17004)                       \
  X(kShowChiSquareTable, 17005)
DESK_LOCATIONS(DistributionTablesLocation, kDistributionTablesLocations, DESK_DISTRIBUTION_TABLES_LOCATIONS)

}  // namespace stats
