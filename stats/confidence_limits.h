#pragma once
// Confidence limits: main-menu choice 3.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_confidence_limits(StatSession& session);
/// Continues at the choice of values to use, below the distribution tables' menu
/// (entry 5 of the tables).
Next resume_confidence_limits(StatSession& session);

/// The error locations of the confidence limits: the numbers the error trap shows.
enum class ConfidenceLimitsLocation : int {
  kRequiredShare = 13001,
  kTRootUpper = 13030,
  kTUpperLimit = 13031,
  kTRootLower = 13032,
  kTLowerLimit = 13033,
  kChiSquareRootUpper = 13040,
  kChiSquareUpperLimit = 13041,
  kChiSquareRootLower = 13042,
  kChiSquareLowerLimit = 13043,
};
inline constexpr auto kConfidenceLimitsLocations = [] {
  using enum ConfidenceLimitsLocation;
  return std::array{kRequiredShare,       kTRootUpper,         kTUpperLimit,
                    kTRootLower,          kTLowerLimit,        kChiSquareRootUpper,
                    kChiSquareUpperLimit, kChiSquareRootLower, kChiSquareLowerLimit};
}();

}  // namespace stats
