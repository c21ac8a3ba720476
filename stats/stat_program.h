#pragma once
// The whole run of statanal: start-up, main menu and its modules.

#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace stats {

/// The menu, help texts and title words of statanal for the shared dialogues.
const frontend::ProgramProfile& statanal_profile();

/// Runs statanal until the operator quits.
void run_statanal(frontend::Runtime& rt);

}  // namespace stats
