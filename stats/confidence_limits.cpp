#include "stats/confidence_limits.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "stats/development.h"

namespace stats {

using enum ConfidenceLimitsLocation;

using frontend::divide;
using frontend::Extended;
using frontend::set_error_location;
using frontend::square_root;
using frontend::store_single;

namespace {

constexpr const char* kLimitPicture = " ####.###";

// The two limit lines of one figure (the t value or the chi-square value).
struct LimitTexts {
  const char* confidence_picture;
  const char* upper;
  const char* lower;
  // The two square roots and the two limits, in the order they are worked out.
  ConfidenceLimitsLocation root_upper, upper_limit, root_lower, lower_limit;
};

constexpr LimitTexts kTLimits{" WITH ##.# % CONFIDENCE ",
                              "THE UPPER LIMIT FOR t TEST IS: ",
                              "THE LOWER LIMIT FOR t TEST IS: ",
                              kTRootUpper,
                              kTUpperLimit,
                              kTRootLower,
                              kTLowerLimit};
constexpr LimitTexts kChiSquareLimits{" WITH ##.#% CONFIDENCE ",
                                      "THE UPPER LIMIT FOR CHI-SQUARE TEST IS: ",
                                      "THE LOWER LIMIT FOR CHI-SQUARE TEST IS: ",
                                      kChiSquareRootUpper,
                                      kChiSquareUpperLimit,
                                      kChiSquareRootLower,
                                      kChiSquareLowerLimit};

// Expects the accuracy to be in the session already. The figure is passed in, so the same steps
// run for t and for chi-square.
void show_limits(StatSession& session, const LimitTexts& texts, float figure) {
  frontend::Console& con = session.console();
  const StatState& s = session.stats;
  const Extended a = s.accuracy;
  const Extended m = s.mean;
  // The accuracy counts twice, once for each side: .05 shows as 90.0 percent and .025 as 95.0.
  const Extended confidence = 100 * (1 - a * 2);

  set_error_location(texts.root_upper);
  const float root_upper = store_single(square_root(s.sample_counter));
  set_error_location(texts.upper_limit);
  const float upper =
      store_single(divide(divide(a * figure, Extended{s.universe_deviation} * 2) + m, root_upper));
  con.show_picture(texts.confidence_picture, confidence);
  con.show(texts.upper);
  con.show_picture(kLimitPicture, Extended{upper} + m);
  con.end_line();

  // The same root as above, taken again under its own location so that the error trap can tell the
  // lower limit from the upper one.
  set_error_location(texts.root_lower);
  const float root_lower = store_single(square_root(s.sample_counter));
  set_error_location(texts.lower_limit);
  const float lower =
      store_single(divide(m - divide(a * figure, Extended{s.universe_deviation} * 2), root_lower));
  con.show_picture(texts.confidence_picture, confidence);
  con.show(texts.lower);
  con.show_picture(kLimitPicture, m - lower);
  con.end_line();
}

}  // namespace

Stage confidence_limits_from_start(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  if (!open_developed_heading(session, "CONFIDENCE LIMITS FOR ")) return Stage::kNormalDistribution;
  // With a mean of 0 the heading's figure has no value: the line stops before it.
  set_error_location(kRequiredShare);
  const Extended share = divide(s.required_mean, s.mean);
  // A required mean of 45 against a mean of 50 gives a share of 0.9, shown as 10 percent.
  con.show_picture(" @ ###.###% FOR t", 100 * (1 - share));
  con.end_line();

  s.accuracy = con.prompt_number("ENTER +OR- ACCURACY DESIRED (SAME AS INDICATED IN t [.XXX]): ");
  // The tables are offered only while one of the two figures is still missing.
  if ((s.t_value == 0 || s.chi_square == 0) &&
      frontend::confirm(con, "DO YOU WANT TO GET t VALUE OR CHI-SQUARE VALUE FROM THE TABLES? Y/N: ",
                        frontend::DefaultAnswer::kNo)) {
    // Leaves with the accuracy stored but no limits shown; entry 5 of the tables menu comes back
    // to confidence_limits_from_values, which relies on that accuracy.
    return Stage::kTables;
  }
  return confidence_limits_from_values(session);
}

// Both ways out lead to the sub-menu, which is why resume_confidence_limits can drop the returned
// stage.
Stage confidence_limits_from_values(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  float limit_choice = 0;
  // With one value already present the choice stays 0, so neither prompt below appears and the
  // stored value is kept.
  if (s.t_value == 0 && s.chi_square == 0) {
    limit_choice = con.prompt_number("DO YOU WANT TO USE 1. t OR 2. CHI-SQUARE OR 3. BOTH? 1-3: ");
  }
  if (limit_choice == 1 || limit_choice == 3) s.t_value = con.prompt_number("ENTER VALUE OF ``t'': ");
  if (limit_choice == 2 || limit_choice == 3) s.chi_square = con.prompt_number("ENTER VALUE OF CHI-SQUARE: ");

  // A t of 0 with a chi-square of, say, 12.6 passes over the t limits and goes straight to the
  // chi-square ones.
  const bool chi_square_only = s.chi_square > 0 && s.t_value == 0;
  if (!chi_square_only) {
    show_limits(session, kTLimits, s.t_value);
    if (s.sum_of_squares == 0) {
      frontend::pause_prompt(con);
      return Stage::kSubMenu;
    }
  }
  show_limits(session, kChiSquareLimits, s.chi_square);
  frontend::pause_prompt(con);
  return Stage::kSubMenu;
}

Next run_confidence_limits(StatSession& session) {
  return run_development(session, Stage::kConfidenceLimits);
}

}  // namespace stats
