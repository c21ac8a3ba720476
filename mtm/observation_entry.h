#pragma once
// Observation sub-menu and observation data entry: main-menu choice 5. Entry 1 asks the
// header of the observation and its eight categories and writes the observation record
// once, at the end; entry 2 runs the element summarization.

#include <array>

#include "frontend/console/errors.h"
#include "mtm/session.h"

namespace mtm {

Next run_observation_menu(MtmSession& session);

/// The error locations of the observation entry: the numbers the error trap shows.
#define DESK_OBSERVATION_ENTRY_LOCATIONS(X) \
  X(kOpenObservationFiles, 5000)            \
  X(kAskObservationChoice, 5001)            \
  X(kWriteObservation, 5002)
DESK_LOCATIONS(ObservationEntryLocation, kObservationEntryLocations, DESK_OBSERVATION_ENTRY_LOCATIONS)

}  // namespace mtm
