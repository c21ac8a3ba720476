#pragma once
// Observation sub-menu and observation data entry: main-menu choice 5. Entry 1 asks the
// header of the observation and its eight categories and writes the observation record
// once, at the end; entry 2 runs the element summarization.

#include <array>

#include "mtm/session.h"

namespace mtm {

Next run_observation_menu(MtmSession& session);

/// The error locations of the observation entry: the numbers the error trap shows.
enum class ObservationEntryLocation : int {
  kOpenObservationFiles = 5000,
  kAskObservationChoice = 5001,
  kWriteObservation = 5002,
};
inline constexpr auto kObservationEntryLocations = [] {
  using enum ObservationEntryLocation;
  return std::array{kOpenObservationFiles, kAskObservationChoice, kWriteObservation};
}();

}  // namespace mtm
