#pragma once
// The whole run of mtmanal: start-up, project name, main menu and its modules.

#include "frontend/runtime.h"

namespace mtm {

/// Runs mtmanal until the operator quits.
void run_mtmanal(frontend::Runtime& rt);

}  // namespace mtm
