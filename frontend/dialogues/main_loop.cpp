#include "frontend/dialogues/main_loop.h"

#include "frontend/dialogues/error_trap.h"
#include "frontend/dialogues/introduction.h"
#include "frontend/dialogues/main_menu.h"
#include "frontend/dialogues/startup.h"

namespace frontend {

void run_main_loop(Runtime& rt, std::string* project, const RunChoice& run_choice) {
  run_startup(rt);
  bool greeted = false;
  Next next = project != nullptr ? Next::kProjectPrompt : Next::kMainMenu;
  for (;;) {
    try {
      if (!greeted) {
        greeted = true;  // an error in the welcome or the introduction skips the rest of them
        run_welcome_screen(rt);
        run_introduction(rt);
      }
      if (project != nullptr && next == Next::kProjectPrompt) *project = ask_project_name(rt.console);
      const float choice = run_main_menu(rt.console, rt.profile.menu, project);
      next = run_choice(menu_selection(choice));
      if (next == Next::kQuit) break;
    } catch (const RunError& error) {
      run_error_trap(rt, error);
      next = Next::kProjectPrompt;
    }
  }
  rt.files.close_all();
}

}  // namespace frontend
