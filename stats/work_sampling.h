#pragma once
// Work-sampling arithmetic for the command line: how many random observations estimate a
// proportion of time to a given accuracy, the accuracy a number of observations reaches,
// and random observation times over a working day. No input or output; a request that
// cannot be met throws std::invalid_argument with a message fit to show the user.

#include <chrono>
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

/// Checks p and z (positive and finite) and fills in the two-sided confidence z gives.
ProportionStudy proportion_study_with_z(double p, double z);

/// The least expected count below which the normal approximation behind these figures
/// does not hold.
inline constexpr double kLeastExpectedCount = 5;

/// The smaller of the expected counts n p and n (1 - p) of n observations.
double smaller_expected_count(const ProportionStudy& study, std::uint64_t observations);

/// The absolute accuracy r p of a relative accuracy r, which must lie in (0, 1).
double absolute_accuracy(const ProportionStudy& study, double relative_accuracy);

/// The least n with z sqrt(p (1 - p) / n) <= e, that is z^2 p (1 - p) / e^2 rounded up, for
/// an absolute accuracy e in (0, 1). Throws when n is beyond 2^53.
std::uint64_t required_observations(const ProportionStudy& study, double absolute_accuracy);

/// Half the width of the confidence interval that n observations give: z sqrt(p (1 - p) / n).
/// Divide by p for the accuracy relative to p. n must be positive.
double accuracy_reached(const ProportionStudy& study, std::uint64_t observations);

inline constexpr int kMinutesPerDay = 24 * 60;

/// A stretch of time in minutes since the midnight that begins the working day, from
/// `begin` up to but not including `end`; minutes from 1440 on are the next morning's.
struct ClockRange {
  int begin = 0;
  int end = 0;
};

/// "HH:MM" of a minute since midnight: 0 to 1440 ("24:00"); from 1441 on, the next
/// morning's time of day.
std::string clock_text(int minute);

/// "HH:MM" of the time of day of an observation's minute ("00:00" for 1440).
std::string time_of_day_text(int minute);

/// The working hours from the clock time `start` (0 to 1439) to `end` (0 to 1440): an end
/// before the start is on the next day, so that 22:00 to 06:00 is a night shift.
ClockRange working_hours(int start, int end);

/// A break from the clock time `begin` to `end` placed in `hours`: in hours up to or across midnight
/// a clock time before their start is on the next day (23:30 to 00:30 is one break).
ClockRange break_in_hours(const ClockRange& hours, int begin, int end);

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

/// The dates of `days` working days from `first` on: every date, or with `weekdays_only`
/// Monday to Friday (a first date at a weekend gives way to the Monday after).
std::vector<std::chrono::sys_days> working_dates(std::chrono::sys_days first, int days, bool weekdays_only);

/// "YYYY-MM-DD" of a date.
std::string date_text(std::chrono::sys_days date);

/// The English name of a date's weekday ("Monday").
std::string weekday_name(std::chrono::sys_days date);

}  // namespace stats
