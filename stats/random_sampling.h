#pragma once
// Random numbers for sampling: main-menu choice 1.

#include <array>

#include "stats/stat_session.h"

namespace stats {

Next run_random_sampling(StatSession& session);

/// The error locations of the random sampling: the numbers the error trap shows.
enum class RandomSamplingLocation : int {
  kPrintTitle = 11001,
  kDrawFigure = 11010,
  kPrintFigure = 11011,
};
inline constexpr auto kRandomSamplingLocations = [] {
  using enum RandomSamplingLocation;
  return std::array{kPrintTitle, kDrawFigure, kPrintFigure};
}();

}  // namespace stats
