/*
 * Collects samples from the operator, turns them into mean, variance and deviation figures, and
 * offers the tests that build on them. The entry loop keeps running sums in session.stats, not the
 * samples themselves, and the results step works from those sums and the counter that the entry
 * leaves behind. The figures stay in session.stats, where the t test reads them later. The
 * dialogues return the Stage that comes next instead of calling it.
 */
#include "stats/normal_distribution.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "stats/development.h"

namespace stats {

using enum NormalDistributionLocation;

using frontend::divide;
using frontend::Extended;
using frontend::set_error_location;
using frontend::square_root;
using frontend::store_single;

namespace {

constexpr const char* kBandPicture = " #######.###";

// Each line is placed by its own locate, so the order of the calls does not set the order on the
// screen: row 13 is written before row 12.
void show_introduction(frontend::Console& con) {
  con.clear();
  con.locate(10, 10);
  con.show_line("AN UNBIASED ESTIMATOR IS DEVELOPED THROUGH THE USE OF");
  con.locate(11, 10);
  con.show_line("UNIVERSE STANDARD DEVIATION.");
  con.locate(13, 10);
  con.show_line("FOR PRINTOUT PRESS SHIFT PRINT SCREEN.");
  con.locate(12, 10);
  con.show_line("ADJUST YOUR DATA SO THAT INPUT RANGES FROM 0 TO 99");
  frontend::pause_prompt(con);
}

void show_band(frontend::Console& con, const char* label, Extended low, Extended high) {
  con.show(label);
  con.show_picture(kBandPicture, low);
  con.show_picture(kBandPicture, high);
  con.end_line();
}

// Reads the samples into the running sums. False when a value above 99 was refused.
bool read_samples(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  // The counter ends one past the last sample read, 4 after three samples. The variance and the t
  // test divide by it as it stands, so a change to this loop changes their figures.
  s.sample_counter = 1;
  while (s.sample_counter <= s.sample_count) {
    con.show_number(s.sample_counter);
    const float x = con.prompt_number("ENTER SAMPLE VALUE: ");
    // Checked before the sums are touched, so a refused value is not added. The caller then drops
    // the earlier values too, by clearing the sums and asking everything again.
    if (x > 99) {
      con.show_line("ENTRY GREATER THAN 99");
      return false;
    }
    // The location is set before each step, so that the error trap shows the number of the step
    // that failed.
    set_error_location(kAddToSum);
    s.sum = store_single(Extended{x} + s.sum);
    set_error_location(kAddToSumOfSquares);
    s.sum_of_squares = store_single(Extended{x} * x + s.sum_of_squares);
    set_error_location(kCountSample);
    s.sample_counter = store_single(Extended{s.sample_counter} + 1);
  }
  return true;
}

// Each figure is stored as a float before the next step reads it, so rounding carries on from the
// mean to the variance to the deviation; merging steps could change the last digits shown.
void compute_and_show_results(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  set_error_location(kMean);
  s.mean = store_single(divide(s.sum, s.sample_count));
  set_error_location(kVariance);
  s.variance = store_single(divide(Extended{s.sum_of_squares} - s.mean, s.sample_counter));
  set_error_location(kDeviation);
  s.deviation = store_single(square_root(s.variance));
  set_error_location(kUniverseDeviation);
  s.universe_deviation = store_single(Extended{-1} * (Extended{s.deviation} - s.mean));
  const Extended m = s.mean;
  const Extended u = s.universe_deviation;
  set_error_location(kBandLow);
  const float band_low = store_single(m - u);
  set_error_location(kBandHigh);
  const float band_high = store_single(u + m);

  set_error_location(kShowBands);
  con.end_line();
  con.show_picture("NORMAL DISTRIBUTION IS:   #######.##", m);
  con.end_line();
  con.show_picture("UNIVERSE STANDARD DEVIATION IS ###.###", u);
  con.end_line();
  // The first band shows the two rounded floats. The wider ones are worked out in the call, so an
  // error there is reported under kShowBands. With m = 50 and u = 4 the second band runs from 42
  // to 58.
  show_band(con, "1 DEVIATION  ", band_low, band_high);
  show_band(con, "2 DEVIATIONS ", m - u * 2, u * 2 + m);
  show_band(con, "3 DEVIATIONS ", m - u * 3, u * 3 + m);
  show_band(con, "4 DEVIATIONS ", m - u * 4, u * 4 + m);
  con.end_line();
  con.show_line("UNIVERSE STANDARD DEVIATION IS USED TO PROVIDE AN UNBIASED ESTIMATOR.");
}

}  // namespace

Stage develop_normal_distribution(StatSession& session) {
  frontend::Console& con = session.console();
  StatState& s = session.stats;
  for (;;) {
    // A new distribution starts from zero; the sample counter, the chi-square value and
    // the required population mean keep theirs.
    s.sum = 0;
    s.sum_of_squares = 0;
    s.mean = 0;
    s.variance = 0;
    s.universe_deviation = 0;
    s.t_value = 0;

    set_error_location(kShowIntroduction);
    show_introduction(con);
    con.clear();
    con.locate(2, 5);
    s.item_name = con.prompt_text("ENTER NAME OF ITEM SAMPLED: ");
    con.locate(3, 5);
    s.sample_count = con.prompt_number("HOW MANY SAMPLES DO HAVE? ");
    con.locate(5, 1);
    // Leaving here skips read_samples, so on a first run the counter is still 0 and nothing counts
    // as developed.
    if (s.sample_count == 0) return Stage::kMainMenu;
    if (read_samples(session)) break;
  }
  compute_and_show_results(session);
  // Holds the results on the screen, because the clear below wipes them.
  frontend::silent_key_wait(con);

  con.clear();
  con.locate(10, 10);
  if (!frontend::confirm(con,
                         "DO YOU WANT TO DEVELOP THE DATA FURTHER? Y/N: ", frontend::DefaultAnswer::kYes)) {
    return Stage::kMainMenu;
  }
  return Stage::kSubMenu;
}

Stage development_sub_menu(StatSession& session) {
  frontend::Console& con = session.console();
  for (;;) {
    // Printed over whatever the screen shows; rows 11 and 12 are not cleared first.
    set_error_location(kShowSubMenu);
    con.locate(11, 1);
    con.show_line("DO YOU WANT 1.CONFIDENCE  2. ``t''  3. CHI-SQUARE 4. MAIN MENU ");
    const float choice = con.prompt_number("ENTER CHOICE: ");
    // The answer is compared as a float, so 1.5 matches no entry and the menu is asked again.
    if (choice == 1) return Stage::kConfidenceLimits;
    if (choice == 2) return Stage::kTTest;
    if (choice == 3) return Stage::kChiSquare;
    if (choice == 4) return Stage::kMainMenu;
  }
}

Next run_normal_distribution(StatSession& session) {
  return run_development(session, Stage::kNormalDistribution);
}

}  // namespace stats
