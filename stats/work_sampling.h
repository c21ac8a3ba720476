#pragma once
// Work-sampling arithmetic for the command line: how many random observations estimate a
// proportion of time to a given accuracy, the accuracy a number of observations reaches,
// and random observation times over a working day. No input or output; a request that
// cannot be met throws std::invalid_argument with a message fit to show the user.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace stats {

/// The two-sided quantile z of the standard normal distribution: P(-z <= Z <= z) equals
/// `confidence`, which must lie in (0, 1).
double two_sided_z(double confidence);

/// The proportion, confidence and z of a sample-size computation.
struct ProportionStudy {
  double p = 0;           // proportion of time on the activity, in (0, 1)
  double confidence = 0;  // in (0, 1)
  double z = 0;           // two_sided_z(confidence)
};

/// Checks p and confidence and fills in z.
ProportionStudy proportion_study(double p, double confidence);

/// The absolute accuracy r p of a relative accuracy r, which must lie in (0, 1).
double absolute_accuracy(const ProportionStudy& study, double relative_accuracy);

/// The least n with z sqrt(p (1 - p) / n) <= e, that is z^2 p (1 - p) / e^2 rounded up, for
/// an absolute accuracy e in (0, 1). Throws when n is beyond 2^53.
std::uint64_t required_observations(const ProportionStudy& study, double absolute_accuracy);

/// Half the width of the confidence interval that n observations give: z sqrt(p (1 - p) / n).
/// Divide by p for the accuracy relative to p. n must be positive.
double accuracy_reached(const ProportionStudy& study, std::uint64_t observations);

/// A stretch of the day in minutes since midnight, from `begin` up to but not including
/// `end`.
struct ClockRange {
  int begin = 0;
  int end = 0;
};

/// "HH:MM" of a minute since midnight (0 to 1440).
std::string clock_text(int minute);

/// A schedule of observation times: `count` times a day within `hours`, outside every
/// break, at least `min_gap` minutes of working time apart (breaks do not count towards a
/// gap), for `days` days (at most 1000). Breaks may overlap each other but must lie within the hours.
struct ScheduleRequest {
  ClockRange hours;
  std::vector<ClockRange> breaks;
  int count = 0;
  int days = 1;
  int min_gap = 0;
};

/// Throws when the request is malformed or its times do not fit into the working minutes.
void check_schedule_request(const ScheduleRequest& request);

/// One list of `count` increasing minutes since midnight per day. Each day's list is drawn
/// uniformly from all lists of whole minutes that meet the request. Checks the request
/// first.
std::vector<std::vector<int>> make_schedule(const ScheduleRequest& request, std::mt19937_64& engine);

}  // namespace stats
