#pragma once
// Start-up of both programs: the display configuration and the screen set-up.

#include "frontend/runtime.h"

namespace frontend {

/// Everything before the welcome screen: the display configuration, the screen set-up
/// and the logo screen. Errors here are handled by start-up itself.
void run_startup(Runtime& rt);

/// The welcome screen with the program's title. The error trap is in force from here on.
void run_welcome_screen(Runtime& rt);

}  // namespace frontend
