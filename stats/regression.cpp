/*
 * Fits a straight line through X,Y pairs typed by the operator, shows the correlation, slope and
 * crossing point, and then estimates further values on that line. The pairs are reduced to five
 * sums as they are read, and the fit needs only these and the count. Sums and line are passed from
 * step to step as values, so nothing is left in session.stats.
 */
#include "stats/regression.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/questions.h"

namespace stats {

using enum RegressionLocation;

using frontend::divide;
using frontend::Extended;
using frontend::set_error_location;
using frontend::square_root;
using frontend::store_single;

namespace {

constexpr int kMostPairs = 10;

struct Sums {
  float x = 0;
  float y = 0;
  float xy = 0;
  float x2 = 0;
  float y2 = 0;
};

// The fitted line y = slope * x + crossing.
struct Line {
  float slope = 0;
  float crossing = 0;
};

// Pairs take rows 4 to 13, X at column 5 and Y at column 45. A count below 1 reads nothing and
// returns zero sums.
Sums read_pairs(frontend::Console& con, float count) {
  Sums sum;
  int row = 4;
  // Only the first ten pairs are asked; a larger count still goes into the figures.
  for (float k = 1; k <= count && k <= kMostPairs; k = k + 1, ++row) {
    con.locate(row, 5);
    const Extended x = con.prompt_number("ENTER X VALUE:");
    con.locate(row, 45);
    const Extended y = con.prompt_number("ENTER Y VALUE:");
    set_error_location(kSumX);
    sum.x = store_single(x + sum.x);
    set_error_location(kSumXY);
    sum.xy = store_single(y * x + sum.xy);
    set_error_location(kSumY);
    sum.y = store_single(y + sum.y);
    set_error_location(kSumX2);
    sum.x2 = store_single(x * x + sum.x2);
    set_error_location(kSumY2);
    sum.y2 = store_single(y * y + sum.y2);
  }
  return sum;
}

// Works from the sums alone. The pairs (1,1), (2,3), (3,5) give x = 6, y = 9, xy = 22, x2 = 14 and
// y2 = 35, so p = 66 - 54 = 12, dx = 42 - 36 = 6, dy = 105 - 81 = 24 and q = 12. The correlation
// is then 1, the slope 12 / 6 = 2 and the crossing (9 - 6 * 2) / 3 = -1.
Line fit_and_show(frontend::Console& con, const Sums& sum, float count) {
  const Extended n = count;
  const Extended sx = sum.x;
  const Extended sy = sum.y;
  set_error_location(kProductTerm);
  const float p = store_single(Extended{sum.xy} * n - sy * sx);
  set_error_location(kSpreadX);
  const float dx = store_single(Extended{sum.x2} * n - sx * sx);
  set_error_location(kSpreadY);
  const float dy = store_single(Extended{sum.y2} * n - sy * sy);
  set_error_location(kRootOfSpreads);
  const float q = store_single(square_root(Extended{dy} * dx));
  // Equal X values such as 2, 2, 2 make dx and therefore q zero, so the zero divisor is met here,
  // before the slope is reached.
  set_error_location(kCorrelation);
  const float r = store_single(divide(p, q));
  con.show_picture("COEFICIENT OF CORRELATION IS: ###.#####", r);
  con.end_line();
  Line line;
  set_error_location(kSlope);
  line.slope = store_single(divide(p, dx));
  set_error_location(kCrossing);
  line.crossing = store_single(divide(sy - sx * line.slope, n));
  con.show_picture("SLOPE OF LINE: ###.####", line.slope);
  con.end_line();
  con.show_picture("Y CROSSING POINT OF LINE: ###.####", line.crossing);
  con.end_line();
  return line;
}

// Repeats until the operator declines. An answer other than X or Y, in either case, computes
// nothing and returns to the first question.
void estimate(frontend::Console& con, const Line& line) {
  for (;;) {
    if (!frontend::confirm(con, "DO YOU WANT TO ESTIMATE OTHER VALUES ON THE CORRELATION LINE?Y/N:",
                           frontend::DefaultAnswer::kYes)) {
      return;
    }
    std::string which = con.prompt_text("DO YOU WANT TO ESTIMATE X OR Y VALUES? ENTER X OR Y:");
    if (which == "x") which = "X";
    if (which == "y") which = "Y";
    if (which == "Y") {
      const Extended x = con.prompt_number("ENTER VALUE OF X:");
      set_error_location(kEstimateY);
      const float y = store_single(x * line.slope + line.crossing);
      con.show_picture("Y= ###.####", y);
      con.end_line();
    } else if (which == "X") {
      const Extended y = con.prompt_number("ENTER VALUE OF Y:");
      set_error_location(kDifferenceFromCrossing);
      // Solves the line for x in two stored steps, each with its own location. With slope 2 and
      // crossing -1, y = 7 gives a difference of 8 and x = 4. A level line brings a slope of 0 to
      // the divide as its divisor.
      const float difference = store_single(y - line.crossing);
      set_error_location(kEstimateX);
      const float x = store_single(divide(difference, line.slope));
      con.show_picture("X= ###.####", x);
      con.end_line();
    }
  }
}

}  // namespace

Next run_regression(StatSession& session) {
  frontend::Console& con = session.console();
  con.clear();
  con.locate(3, 5);
  const float count = con.prompt_number("ENTER THE NUMBER OF X,Y PAIRS YOU HAVE (UP TO 10):");
  const Sums sum = read_pairs(con, count);
  const Line line = fit_and_show(con, sum, count);
  estimate(con, line);
  return Next::kMainMenu;
}

}  // namespace stats
