#pragma once
// The whole run of statanal: start-up, main menu and its modules.

#include "frontend/runtime.h"

namespace stats {

/// Runs statanal until the operator quits.
void run_statanal(frontend::Runtime& rt);

}  // namespace stats
