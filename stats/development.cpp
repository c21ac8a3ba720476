/*
 * Drives the development dialogues as a loop in which a stage runs and names the one to follow,
 * until the main menu is chosen. The tables are the exception: they return a Next, and two flags
 * in the session tell whether that really means leaving. The opening checks and screens that
 * several dialogues share are kept here too.
 */
#include "stats/development.h"

#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "stats/distribution_tables.h"

namespace stats {

namespace {

// Marks a development loop as running for as long as it is on the call stack, also when
// a run-time error leaves it for the error trap.
class LoopMark {
 public:
  explicit LoopMark(DevelopmentFlow& flow) : flow_(flow), was_running_(flow.loop_running) {
    flow_.loop_running = true;
    flow_.back_to_sub_menu = false;
  }
  ~LoopMark() {
    flow_.loop_running = was_running_;
    flow_.back_to_sub_menu = false;
  }
  // A copy would put the flags back a second time when it is destroyed, possibly while the loop is
  // still running.
  LoopMark(const LoopMark&) = delete;
  LoopMark& operator=(const LoopMark&) = delete;

 private:
  DevelopmentFlow& flow_;
  // The value found on entry, put back on exit, so an inner loop would not clear the mark of an
  // outer one.
  bool was_running_;
};

}  // namespace

Next run_development(StatSession& session, Stage start) {
  LoopMark mark(session.flow);
  Stage stage = start;
  for (;;) {
    switch (stage) {
      case Stage::kNormalDistribution: stage = develop_normal_distribution(session); break;
      case Stage::kSubMenu: stage = development_sub_menu(session); break;
      case Stage::kConfidenceLimits: stage = confidence_limits_from_start(session); break;
      case Stage::kConfidenceValues: stage = confidence_limits_from_values(session); break;
      case Stage::kTTest: stage = t_test(session); break;
      case Stage::kChiSquare: stage = chi_square_test(session); break;
      case Stage::kTables: {
        // Cleared first, so that a flag set after this point can only come from this visit to the
        // tables.
        session.flow.back_to_sub_menu = false;
        const Next next = run_distribution_tables(session);
        // Without the flag the operator left from the tables menu itself, and its result ends the
        // loop.
        if (!session.flow.back_to_sub_menu) return next;
        // The tables led back into the confidence limits, which have ended.
        session.flow.back_to_sub_menu = false;
        stage = Stage::kSubMenu;
        break;
      }
      case Stage::kMainMenu: return Next::kMainMenu;
    }
  }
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
