#include "stats/stat_program.h"

#include "frontend/error_trap.h"
#include "frontend/introduction.h"
#include "frontend/main_menu.h"
#include "frontend/startup.h"
#include "stats/chi_square.h"
#include "stats/confidence_limits.h"
#include "stats/distribution_tables.h"
#include "stats/normal_distribution.h"
#include "stats/random_sampling.h"
#include "stats/regression.h"
#include "stats/stat_session.h"
#include "stats/t_test.h"

namespace stats {

namespace {

Next run_choice(StatSession& session, int selection) {
  switch (selection) {
    case 1: return run_random_sampling(session);
    case 2: return run_normal_distribution(session);
    case 3: return run_confidence_limits(session);
    case 4: return run_t_test(session);
    case 5: return run_chi_square(session);
    case 6: return run_regression(session);
    case 7: return run_distribution_tables(session);
    case 8: return Next::kQuit;
    default: return Next::kMainMenu;
  }
}

}  // namespace

void run_statanal(frontend::Runtime& rt) {
  frontend::run_startup(rt);
  StatSession session{rt};
  bool greeted = false;
  for (;;) {
    try {
      if (!greeted) {
        greeted = true;  // an error in the welcome or the introduction skips the rest of them
        frontend::run_welcome_screen(rt);
        frontend::run_introduction(rt);
      }
      const float choice = frontend::run_main_menu(rt.console, frontend::statanal_menu_texts(), nullptr);
      if (run_choice(session, frontend::menu_selection(choice)) == Next::kQuit) break;
    } catch (const frontend::RunError& error) {
      frontend::run_error_trap(rt, error);
    }
  }
  rt.files.close_all();
}

}  // namespace stats
