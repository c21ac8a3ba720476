#pragma once
// Distribution curve tables: main-menu choice 7, also reached from the confidence limits.

#include <array>

#include "stats/stat_session.h"

namespace stats {

/// The tables menu: entries 1 to 3 show Z.HLP, T.HLP or CHIS.HLP page by page, 4 goes to
/// the main menu, 5 continues the confidence limits below the menu; anything else shows
/// the menu again.
Next run_distribution_tables(StatSession& session);

/// The error locations of the distribution tables: the numbers the error trap shows.
enum class DistributionTablesLocation : int {
  kShowTablesMenu = 17001,
  kShowZTable = 17003,
  kShowTTable = 17004,
  kShowChiSquareTable = 17005,
};
inline constexpr auto kDistributionTablesLocations = [] {
  using enum DistributionTablesLocation;
  return std::array{kShowTablesMenu, kShowZTable, kShowTTable, kShowChiSquareTable};
}();

}  // namespace stats
