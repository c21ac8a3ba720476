#include "stats/work_sampling.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace stats {

namespace {

constexpr int kMostDays = 1000;
// Counts above 2^53 are no longer whole numbers in a double.
constexpr double kLargestCount = 9007199254740992.0;

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

void require_open_unit(double value, const char* name) {
  if (!(value > 0 && value < 1)) {
    throw std::invalid_argument(std::string(name) + " must lie between 0 and 1 (exclusive), not " +
                                number_text(value));
  }
}

bool in_a_break(int minute, const std::vector<ClockRange>& breaks) {
  return std::any_of(breaks.begin(), breaks.end(),
                     [minute](const ClockRange& b) { return minute >= b.begin && minute < b.end; });
}

/// The minutes of the working hours outside the breaks, in order: the working time as one
/// unbroken line, index i standing for the i-th working minute of the day.
std::vector<int> working_minutes(const ScheduleRequest& request) {
  std::vector<int> minutes;
  for (int m = request.hours.begin; m < request.hours.end; ++m) {
    if (!in_a_break(m, request.breaks)) minutes.push_back(m);
  }
  return minutes;
}

/// Two observations are at least this many working minutes apart; a minute holds one at most.
int effective_gap(const ScheduleRequest& request) {
  return std::max(request.min_gap, 1);
}

std::string range_text(const ClockRange& range) {
  return clock_text(range.begin) + "-" + clock_text(range.end);
}

/// `count` distinct values of [0, size), each subset equally likely (Floyd's selection), in
/// increasing order.
std::vector<int> sorted_sample(int size, int count, std::mt19937_64& engine) {
  std::vector<bool> chosen(size, false);
  for (int j = size - count; j < size; ++j) {
    const int t = std::uniform_int_distribution<int>(0, j)(engine);
    chosen[chosen[t] ? j : t] = true;
  }
  std::vector<int> sample;
  for (int i = 0; i < size; ++i) {
    if (chosen[i]) sample.push_back(i);
  }
  return sample;
}

}  // namespace

double two_sided_z(double confidence) {
  require_open_unit(confidence, "confidence");
  // The upper tail beyond z holds half of what the confidence leaves out; the complement
  // keeps its precision for confidences close to 1.
  const boost::math::normal standard;
  return boost::math::quantile(boost::math::complement(standard, (1 - confidence) / 2));
}

ProportionStudy proportion_study(double p, double confidence) {
  require_open_unit(p, "p");
  return ProportionStudy{p, confidence, two_sided_z(confidence)};
}

ProportionStudy proportion_study_with_z(double p, double z) {
  require_open_unit(p, "p");
  if (!(z > 0 && std::isfinite(z))) throw std::invalid_argument("z must be positive, not " + number_text(z));
  const boost::math::normal standard;
  const double confidence = 1 - 2 * boost::math::cdf(boost::math::complement(standard, z));
  return ProportionStudy{p, confidence, z};
}

double smaller_expected_count(const ProportionStudy& study, std::uint64_t observations) {
  return static_cast<double>(observations) * std::min(study.p, 1 - study.p);
}

double absolute_accuracy(const ProportionStudy& study, double relative_accuracy) {
  require_open_unit(relative_accuracy, "relative accuracy");
  return relative_accuracy * study.p;
}

std::uint64_t required_observations(const ProportionStudy& study, double absolute_accuracy) {
  require_open_unit(absolute_accuracy, "absolute accuracy");
  const double e = absolute_accuracy;
  const double n = std::ceil(study.z * study.z * study.p * (1 - study.p) / (e * e));
  if (!(n <= kLargestCount)) {
    throw std::invalid_argument("accuracy " + number_text(e) + " needs more than 2^53 observations");
  }
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(n));
}

double accuracy_reached(const ProportionStudy& study, std::uint64_t observations) {
  if (observations == 0) throw std::invalid_argument("observations must be at least 1");
  return study.z * std::sqrt(study.p * (1 - study.p) / static_cast<double>(observations));
}

std::string clock_text(int minute) {
  if (minute > kMinutesPerDay) minute -= kMinutesPerDay;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
  return text;
}

std::string time_of_day_text(int minute) {
  return clock_text(minute % kMinutesPerDay);
}

ClockRange working_hours(int start, int end) {
  return ClockRange{start, end < start ? end + kMinutesPerDay : end};
}

ClockRange break_in_hours(const ClockRange& hours, int begin, int end) {
  const auto placed = [&hours](int clock) {
    return hours.end >= kMinutesPerDay && clock < hours.begin ? clock + kMinutesPerDay : clock;
  };
  return ClockRange{placed(begin), placed(end)};
}

void check_schedule_request(const ScheduleRequest& request) {
  const ClockRange& hours = request.hours;
  if (hours.begin < 0 || hours.begin >= kMinutesPerDay) {
    throw std::invalid_argument("start " + clock_text(hours.begin) + " is not a time of day before 24:00");
  }
  if (hours.end > hours.begin + kMinutesPerDay || hours.begin >= hours.end) {
    throw std::invalid_argument("end " + clock_text(hours.end) + " is not after start " +
                                clock_text(hours.begin));
  }
  for (const ClockRange& b : request.breaks) {
    if (b.begin < hours.begin || b.end > hours.end || b.begin >= hours.end || b.end <= hours.begin) {
      throw std::invalid_argument("break " + range_text(b) + " is not within the hours " + range_text(hours));
    }
    if (b.begin >= b.end)
      throw std::invalid_argument("break " + range_text(b) + " does not end after it begins");
  }
  if (request.count < 1) throw std::invalid_argument("count must be at least 1");
  if (request.days < 1 || request.days > kMostDays) {
    throw std::invalid_argument("days must be from 1 to " + std::to_string(kMostDays));
  }
  if (request.min_gap < 0) throw std::invalid_argument("the minimum gap must not be negative");
  const long long available = static_cast<long long>(working_minutes(request).size());
  const long long needed = static_cast<long long>(request.count - 1) * effective_gap(request) + 1;
  if (available == 0) throw std::invalid_argument("the breaks leave no working time");
  if (needed > available) {
    const std::string what =
        std::to_string(request.count) + " observations" +
        (request.min_gap > 1 ? " at least " + std::to_string(request.min_gap) + " working minutes apart"
                             : "");
    throw std::invalid_argument(what + " need " + std::to_string(needed) + " working minutes; there are " +
                                std::to_string(available));
  }
}

std::vector<std::vector<int>> make_schedule(const ScheduleRequest& request, std::mt19937_64& engine) {
  check_schedule_request(request);
  const std::vector<int> minutes = working_minutes(request);
  const int spacing = effective_gap(request) - 1;
  // Lists of increasing working-minute indices at least `spacing + 1` apart correspond one
  // to one with subsets of a line shortened by (count - 1) spacing: add i spacing to the
  // i-th smallest. A uniform subset therefore gives a uniform schedule.
  const int shortened = static_cast<int>(minutes.size()) - (request.count - 1) * spacing;
  std::vector<std::vector<int>> days;
  for (int day = 0; day < request.days; ++day) {
    std::vector<int> times = sorted_sample(shortened, request.count, engine);
    for (int i = 0; i < request.count; ++i) times[i] = minutes[times[i] + i * spacing];
    days.push_back(std::move(times));
  }
  return days;
}

std::vector<std::chrono::sys_days> working_dates(std::chrono::sys_days first, int days, bool weekdays_only) {
  using std::chrono::Saturday;
  using std::chrono::Sunday;
  using std::chrono::weekday;
  std::vector<std::chrono::sys_days> dates;
  for (std::chrono::sys_days date = first; static_cast<int>(dates.size()) < days;
       date += std::chrono::days(1)) {
    const weekday day(date);
    if (!weekdays_only || (day != Saturday && day != Sunday)) dates.push_back(date);
  }
  return dates;
}

std::string date_text(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::string weekday_name(std::chrono::sys_days date) {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  return kNames[std::chrono::weekday(date).c_encoding()];
}

}  // namespace stats
