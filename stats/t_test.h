#pragma once
// The t test: main-menu choice 4.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_t_test(StatSession& session);

/// The error locations of the t test: the numbers the error trap shows.
enum class TTestLocation : int {
  kTSpread = 14001,
  kTValue = 14002,
};
inline constexpr auto kTTestLocations = [] {
  using enum TTestLocation;
  return std::array{kTSpread, kTValue};
}();

}  // namespace stats
