#pragma once
// The whole run of mtmanal: start-up, project name, main menu and its modules.

#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace mtm {

/// The menu, help texts and title words of mtmanal for the shared dialogues.
const frontend::ProgramProfile& mtmanal_profile();

/// Runs mtmanal until the operator quits.
void run_mtmanal(frontend::Runtime& rt);

}  // namespace mtm
