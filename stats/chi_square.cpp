/*
 * Works out the chi-square figure from the sample counter, mean and universe deviation held in the
 * session, shows it, and leaves it there for the confidence limits to use. Undeveloped data leads
 * to the normal distribution instead.
 */
#include "stats/chi_square.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "stats/development.h"

namespace stats {

using enum ChiSquareLocation;

using frontend::divide;
using frontend::Extended;
using frontend::set_error_location;
using frontend::square_root;
using frontend::store_single;

Stage chi_square_test(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  if (!open_developed_heading(session, "CHI-SQUARE TEST FOR ")) return Stage::kNormalDistribution;
  con.end_line();

  // Each step is rounded to single before the next uses it, so merging the expressions could
  // change the last digits. The heading check has already ruled out a counter of 0.
  set_error_location(kRoot);
  const float root = store_single(square_root(Extended{s.sample_counter} * 2));
  set_error_location(kSpread);
  const float spread = store_single(divide(s.universe_deviation, root));
  set_error_location(kGap);
  const float gap = store_single(Extended{s.mean} - s.universe_deviation);
  set_error_location(kChiSquareValue);
  s.chi_square = store_single(divide(gap, spread));

  con.show_picture("###.###", s.chi_square);
  con.end_line();
  frontend::pause_prompt(con);
  return Stage::kSubMenu;
}

Next run_chi_square(StatSession& session) {
  return run_development(session, Stage::kChiSquare);
}

}  // namespace stats
