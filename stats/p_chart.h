#pragma once
// The p-chart of a work-sampling study: the days' (or rounds') observations and the
// occurrences of the activity among them, the proportion p̄ of all of them together, and
// for each day its proportion and the control limits for its own number of observations.
// Also the trial-limit revision: days outside are dropped and the limits recomputed until
// every day left lies within them.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stats {

/// One day of a study as counted.
struct DayCount {
  std::string label;
  long long observations = 0;
  long long occurrences = 0;
};

/// A day against the limits, or data that cannot be charted. `what()` names the row and
/// the fault ("line 4 (day 3): 12 occurrences exceed 10 observations").
class DayDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The days of a CSV text: a header naming the columns "observations" and "occurrences"
/// (any order, any letter case) and optionally "day", then one row per day; blank lines are
/// skipped. Without a "day" column the days are labelled 1, 2, ... Throws DayDataError for a
/// missing column, a field that is not a whole number, a negative count, no observations
/// on a day, more occurrences than observations, or no day at all.
std::vector<DayCount> parse_day_counts(std::string_view csv);

/// A day against the limits made with its own number of observations.
struct DayLimits {
  std::string label;
  long long n = 0;
  double p = 0;
  double ucl = 0;
  double lcl = 0;    ///< never below 0
  bool out = false;  ///< p above the UCL or below the LCL
};

struct PChart {
  double p_bar = 0;  ///< Σ occurrences / Σ observations of the days it is made from
  double sigma = 3;  ///< K, the limits' distance in standard deviations of p
  std::vector<DayLimits> days;
};

/// The chart of `days` (at least one, each with observations) at K = `sigma` (> 0):
/// UCL = p̄ + K·√(p̄(1−p̄)/n), LCL = max(0, p̄ − K·√(p̄(1−p̄)/n)).
PChart p_chart(std::span<const DayCount> days, double sigma);

/// The limits of every day in `days` from a p̄ found elsewhere (the revised one).
PChart p_chart_at(std::span<const DayCount> days, double p_bar, double sigma);

/// One round of the revision: the p̄ of the days still in, and those it put outside.
struct Revision {
  double p_bar = 0;
  std::vector<std::string> dropped;
};

struct RevisedPChart {
  /// Every day against the final limits (dropped days too, so that a chart shows them).
  PChart chart;
  std::vector<Revision> revisions;   ///< the rounds that dropped days, in order
  std::vector<std::string> dropped;  ///< the labels of all dropped days, in the order dropped
};

/// Drops the days outside the limits and recomputes p̄ from the rest, round after round,
/// until no day left is outside. A round that would leave no day at all stops the revision
/// with those days kept (and shown outside).
RevisedPChart revised_p_chart(std::span<const DayCount> days, double sigma);

}  // namespace stats
