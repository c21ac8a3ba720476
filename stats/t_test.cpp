/*
 * Compares the developed mean with a population mean that the operator requires and shows the
 * resulting t value, as often as wanted. It reads the mean, universe deviation and counter that
 * the normal distribution left in session.stats, so it sends the operator there first when the
 * check for them fails. It ends at the development sub-menu, even when entered from the main menu.
 */
#include "stats/t_test.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "stats/development.h"

namespace stats {

using enum TTestLocation;

using frontend::divide;
using frontend::Extended;
using frontend::set_error_location;
using frontend::square_root;
using frontend::store_single;

Stage t_test(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  if (!developed_check(session)) return Stage::kNormalDistribution;

  // The question stays on the screen above this line.
  print_screen_advice(session);

  // Cleared once, before the loop: a refused mean in a later round leaves the last computed value
  // in place.
  s.t_value = 0;
  con.clear();
  con.end_line();
  con.show("t TEST FOR: ");
  con.show(s.item_name);
  con.end_line();
  con.show_picture("NORMAL DISTRIBUTION IS:####.## ", s.mean);
  con.end_line();

  for (;;) {
    con.show_line("ENTER REQUIRED POPULATION MEAN");
    s.required_mean = con.prompt_number("(OR ACCEPTABLE % OF NORMAL DISTRIBUTION [.XXX*NORM]): ");
    // Keeps the difference below from being negative when it is divided and goes into the square
    // root.
    if (s.mean < s.required_mean) {
      con.show_line("REQUIRED POPULATION IS EQUAL TO OR GREATER THAN NORMAL DISTRIBUTION");
    } else {
      set_error_location(kTSpread);
      // Both divisions run under kTSpread, the inner one first. A mean of 50, a required mean of
      // 48, a universe deviation of 40 and a counter of 5 give 2 / 8 = 0.25, and the root stored
      // below is 0.5.
      const float w = store_single(
          divide(Extended{s.mean} - s.required_mean, divide(s.universe_deviation, s.sample_counter)));
      set_error_location(kTValue);
      s.t_value = store_single(square_root(w));
      con.show("``t''= ");
      con.show_picture(" #######.###", s.t_value);
      con.end_line();
    }
    frontend::silent_key_wait(con);
    if (!frontend::confirm(con, "DO YOU WANT ANOTHER t TEST? Y/N: ", frontend::DefaultAnswer::kNo)) {
      return Stage::kSubMenu;
    }
  }
}

Next run_t_test(StatSession& session) {
  return run_development(session, Stage::kTTest);
}

}  // namespace stats
