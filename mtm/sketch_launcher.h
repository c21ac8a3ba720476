#pragma once
// Sketch program launcher: main-menu choice 7 starts the drawing program.

#include <array>

#include "frontend/console/errors.h"
#include "mtm/session.h"

namespace mtm {

/// Runs "CD\KEYDRAW" and "KD_DRAW", then clears the screen for the main menu. When the
/// interpreter cannot run them, shows "PC_KEY DRAW NOT FOUND", runs "CD\TIRSO" and sends
/// the user to the project-name prompt.
Next run_sketch_launcher(MtmSession& session);

/// The error locations of the sketch launcher: the numbers the error trap shows.
#define DESK_SKETCH_LAUNCHER_LOCATIONS(X) \
  X(kEnterDrawingDirectory, 8001)         \
  X(kStartDrawing, 8002)                  \
  X(kLeaveDrawingDirectory, 8003)
DESK_LOCATIONS(SketchLauncherLocation, kSketchLauncherLocations, DESK_SKETCH_LAUNCHER_LOCATIONS)

}  // namespace mtm
