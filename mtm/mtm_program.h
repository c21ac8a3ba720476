#pragma once
// The whole run of mtmanal: start-up, project name, main menu and its modules.

#include <array>
#include <string>

#include "frontend/console/errors.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/files.h"
#include "mtm/motion_card.h"

namespace mtm {

/// The menu, help texts and title words of mtmanal for the shared dialogues.
const frontend::ProgramProfile& mtmanal_profile();

/// Runs mtmanal until the operator quits.
void run_mtmanal(frontend::Runtime& rt);

/// For the project's writer, before its change journal reads the files: completes or undoes
/// whatever a kill left half done (a restore, a chart replaced whole, a summary store).
void settle_project_files(frontend::FileTable& files, const std::string& project);
/// Runs mtmanal with a data card: an empty answer at a chart line's TMU prompt takes the
/// card's TMU for the hand's motion symbol. `card` outlives the run.
void run_mtmanal_with_card(frontend::Runtime& rt, const MotionCard& card);

/// The error locations of mtmanal's own help texts: the numbers the error trap shows.
#define DESK_MTMANAL_LOCATIONS(X) \
  X(kShowProgramHelp, 18005)      \
  X(kShowProgramHelpMore, 18006)
DESK_LOCATIONS(MtmanalLocation, kMtmanalLocations, DESK_MTMANAL_LOCATIONS)

}  // namespace mtm
