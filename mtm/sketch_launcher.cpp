#include "mtm/sketch_launcher.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/interpreter/command_interpreter.h"

namespace mtm {

using enum SketchLauncherLocation;

Next run_sketch_launcher(MtmSession& session) {
  frontend::Console& console = session.console();
  try {
    frontend::set_error_location(kEnterDrawingDirectory);
    frontend::run_command(session.rt, "CD\\KEYDRAW");
    frontend::set_error_location(kStartDrawing);
    frontend::run_command(session.rt, "KD_DRAW");
  } catch (const frontend::RunError&) {
    // The launcher's own failure handler, in place of the error trap for these two lines.
    console.clear();
    console.show_at(10, 10, "PC_KEY DRAW NOT FOUND");
    console.end_line();
    frontend::pause_prompt(console);
    try {
      frontend::set_error_location(kLeaveDrawingDirectory);
      frontend::run_command(session.rt, "CD\\TIRSO");
    } catch (const frontend::RunError&) {
      // Still no interpreter: the message above has been shown; the project-name prompt
      // follows in whatever directory is current.
    }
    return Next::kProjectPrompt;
  }
  console.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
