#pragma once
// Normal distribution and standard deviation: main-menu choice 2.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_normal_distribution(StatSession& session);

/// The error locations of the normal distribution: the numbers the error trap shows.
enum class NormalDistributionLocation : int {
  kShowIntroduction = 12001,
  kAddToSum = 12010,
  kAddToSumOfSquares = 12011,
  kCountSample = 12012,
  kMean = 12020,
  kVariance = 12021,
  kDeviation = 12022,
  kUniverseDeviation = 12023,
  kBandLow = 12024,
  kBandHigh = 12025,
  kShowBands = 12026,
  kShowSubMenu = 12030,
};
inline constexpr auto kNormalDistributionLocations = [] {
  using enum NormalDistributionLocation;
  return std::array{kShowIntroduction, kAddToSum,   kAddToSumOfSquares, kCountSample, kMean,
                    kVariance,         kDeviation,  kUniverseDeviation, kBandLow,     kBandHigh,
                    kShowBands,        kShowSubMenu};
}();

}  // namespace stats
