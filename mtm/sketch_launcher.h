#pragma once
// Sketch program launcher: main-menu choice 7 starts the drawing program.

#include <array>

#include "mtm/session.h"

namespace mtm {

/// Runs "CD\KEYDRAW" and "KD_DRAW", then clears the screen for the main menu. When the
/// interpreter cannot run them, shows "PC_KEY DRAW NOT FOUND", runs "CD\TIRSO" and sends
/// the user to the project-name prompt.
Next run_sketch_launcher(MtmSession& session);

/// The error locations of the sketch launcher: the numbers the error trap shows.
enum class SketchLauncherLocation : int {
  kEnterDrawingDirectory = 8001,
  kStartDrawing = 8002,
  kLeaveDrawingDirectory = 8003,
};
inline constexpr auto kSketchLauncherLocations = [] {
  using enum SketchLauncherLocation;
  return std::array{kEnterDrawingDirectory, kStartDrawing, kLeaveDrawingDirectory};
}();

}  // namespace mtm
