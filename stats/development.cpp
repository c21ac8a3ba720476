#include "stats/development.h"

#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "stats/distribution_tables.h"

namespace stats {

Next run_development(StatSession& session, Stage start) {
  Stage stage = start;
  for (;;) {
    switch (stage) {
      case Stage::kNormalDistribution: stage = develop_normal_distribution(session); break;
      case Stage::kSubMenu: stage = development_sub_menu(session); break;
      case Stage::kConfidenceLimits: stage = confidence_limits_from_start(session); break;
      case Stage::kConfidenceValues: stage = confidence_limits_from_values(session); break;
      case Stage::kTTest: stage = t_test(session); break;
      case Stage::kChiSquare: stage = chi_square_test(session); break;
      case Stage::kTables:
        // Reached from the confidence limits: their way back ends them and shows the sub-menu.
        if (run_tables_menu(session) == TablesExit::kMainMenu) return Next::kMainMenu;
        confidence_limits_from_values(session);
        stage = Stage::kSubMenu;
        break;
      case Stage::kMainMenu: return Next::kMainMenu;
    }
  }
}

Next run_distribution_tables(StatSession& session) {
  if (run_tables_menu(session) == TablesExit::kMainMenu) return Next::kMainMenu;
  return run_development(session, Stage::kConfidenceValues);
}

// The question comes first; a yes is still turned down while the sample counter is 0.
bool developed_check(StatSession& session) {
  frontend::Console& con = session.console();
  con.clear();
  con.locate(10, 10);
  return frontend::confirm(
             con, "HAVE YOU DEVELOPED NORMAL DISTRIBUTION YET? Y/N: ", frontend::DefaultAnswer::kYes) &&
         session.stats.sample_counter != 0;
}

bool open_developed_heading(StatSession& session, std::string_view title) {
  frontend::Console& con = session.console();
  if (!developed_check(session)) return false;
  con.clear();
  print_screen_advice(session);
  // Takes the advice off again, so that a print of the screen holds only the sheet.
  con.clear();
  con.end_line();
  con.show(title);
  con.show(session.stats.item_name);
  return true;
}

void print_screen_advice(StatSession& session) {
  frontend::Console& con = session.console();
  con.locate(12, 10);
  con.show_line("FOR PRINTOUT PRESS SHIFT PRINT SCREEN.");
  frontend::pause_prompt(con);
}

}  // namespace stats
