#pragma once
// Start-up of both programs: the display configuration and the screen set-up.

#include "frontend/runtime.h"

namespace frontend {

/// Sets up the screen for the program's run; the title screens follow.
void run_startup(Runtime& rt);

}  // namespace frontend
