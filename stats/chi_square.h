#pragma once
// The chi-square test: main-menu choice 5.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_chi_square(StatSession& session);

/// The error locations of the chi-square test: the numbers the error trap shows.
enum class ChiSquareLocation : int {
  kRoot = 15001,
  kSpread = 15002,
  kGap = 15003,
  kChiSquareValue = 15004,
};
inline constexpr auto kChiSquareLocations = [] {
  using enum ChiSquareLocation;
  return std::array{kRoot, kSpread, kGap, kChiSquareValue};
}();

}  // namespace stats
