#include "mtm/mtm_program.h"

#include "frontend/error_trap.h"
#include "frontend/introduction.h"
#include "frontend/main_menu.h"
#include "frontend/startup.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_review.h"
#include "mtm/facilities.h"
#include "mtm/observation_entry.h"
#include "mtm/session.h"
#include "mtm/sketch_launcher.h"
#include "mtm/summary_review.h"

namespace mtm {

namespace {

Next run_choice(MtmSession& session, int selection) {
  switch (selection) {
    case 1: return run_facilities_menu(session);
    case 2: return run_facilities_review(session);
    case 3: return run_chart_entry(session);
    case 4: return run_chart_review(session);
    case 5: return run_observation_menu(session);
    case 6: return run_summary_review(session);
    case 7: return run_sketch_launcher(session);
    case 8: return Next::kQuit;
    default: return Next::kProjectPrompt;
  }
}

}  // namespace

void run_mtmanal(frontend::Runtime& rt) {
  frontend::run_startup(rt);
  MtmSession session{rt, ""};
  bool greeted = false;
  Next next = Next::kProjectPrompt;
  for (;;) {
    try {
      if (!greeted) {
        greeted = true;  // an error in the welcome or the introduction skips the rest of them
        frontend::run_welcome_screen(rt);
        frontend::run_introduction(rt);
      }
      if (next == Next::kProjectPrompt) session.project = frontend::ask_project_name(rt.console);
      const float choice =
          frontend::run_main_menu(rt.console, frontend::mtmanal_menu_texts(), &session.project);
      next = run_choice(session, frontend::menu_selection(choice));
      if (next == Next::kQuit) break;
    } catch (const frontend::RunError& error) {
      frontend::run_error_trap(rt, error);
      next = Next::kProjectPrompt;
    }
  }
  rt.files.close_all();
}

}  // namespace mtm
