#pragma once
// Linear regression and correlation: main-menu choice 6.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_regression(StatSession& session);

/// The error locations of the regression: the numbers the error trap shows.
enum class RegressionLocation : int {
  kSumX = 16001,
  kSumXY = 16002,
  kSumY = 16003,
  kSumX2 = 16004,
  kSumY2 = 16005,
  kProductTerm = 16010,
  kSpreadX = 16011,
  kSpreadY = 16012,
  kRootOfSpreads = 16013,
  kCorrelation = 16014,
  kSlope = 16015,
  kCrossing = 16016,
  kEstimateY = 16020,
  kDifferenceFromCrossing = 16021,
  kEstimateX = 16022,
};
inline constexpr auto kRegressionLocations = [] {
  using enum RegressionLocation;
  return std::array{
      kSumX,     kSumXY,         kSumY,        kSumX2, kSumY2,    kProductTerm, kSpreadX,
      kSpreadY,  kRootOfSpreads, kCorrelation, kSlope, kCrossing, kEstimateY,   kDifferenceFromCrossing,
      kEstimateX};
}();

}  // namespace stats
