#pragma once
// The whole run of statanal: start-up, main menu and its modules.

#include <array>

#include "frontend/console/errors.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace stats {

/// The menu, help texts and title words of statanal for the shared dialogues.
const frontend::ProgramProfile& statanal_profile();

/// Runs statanal until the operator quits.
void run_statanal(frontend::Runtime& rt);

/// The error locations of statanal's own help text: the numbers the error trap shows.
#define DESK_STATANAL_LOCATIONS(X) X(kShowProgramHelp, 18007)
DESK_LOCATIONS(StatanalLocation, kStatanalLocations, DESK_STATANAL_LOCATIONS)

}  // namespace stats
