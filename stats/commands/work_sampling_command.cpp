#include "stats/commands/work_sampling_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "stats/work_sampling.h"

namespace stats {

namespace {

constexpr frontend::CommandOption kObservationsOptions[] = {
    {"p", 0, "P", "proportion of the time on the activity, between 0 and 1: 0.2 or 20%"},
    {"relative-accuracy", 0, "R", "accuracy as a share of P, between 0 and 1: 0.05 or 5% for P +/- 5% of P"},
    {"absolute-accuracy", 0, "A",
     "accuracy in units of proportion, between 0 and 1: 0.03 or 3% for P +/- 0.03"},
    {"observations", 0, "N", "the number of observations made; gives the accuracy they reach"},
    {"confidence", 0, "C",
     "confidence level, default 95%: a fraction below 1 (0.95) or a percentage (95 or 95%)"},
    {"z", 0, "Z", "the normal quantile itself instead of a confidence (z = 2 or 3, as textbooks give it)"},
    {"format", 0, "text|csv",
     "text (default): \"name: value\" lines; csv: the header \"quantity,value\", then one name,value row "
     "per value"},
};

constexpr frontend::CommandOption kScheduleOptions[] = {
    {"start", 0, "HH:MM", "start of the working time (00:00 to 23:59)"},
    {"end", 0, "HH:MM",
     "end of the working time (00:00 to 24:00); an end before the start is on the next day (22:00 to 06:00)"},
    {"count", 0, "N", "observations a day"},
    {"days", 0, "D", "days to schedule, each drawn afresh (default 1, at most 1000)"},
    {"from", 0, "YYYY-MM-DD", "the date of the first day: each day is then shown with its date"},
    {"weekdays", 0, "", "with --from: Monday to Friday only (a weekend start gives way to the Monday)"},
    {"seed", 0, "S",
     "a whole number from 0 to 2^64-1 that makes the schedule reproducible; without it the schedule "
     "differs every run. The same seed gives the same schedule with the same build of statanal (another "
     "standard library may draw differently)"},
    {"min-gap", 0, "MINUTES",
     "least number of working minutes between two observations; a break between them does not count"},
    {"exclude", 0, "HH:MM-HH:MM",
     "a break within the working time: no observation from its start up to but not including its end; may "
     "be given several times"},
    {"format", 0, "text|csv",
     "text (default): \"seed: S\" (the seed used, to make the schedule again), then \"day D\" and that "
     "day's times, one a line; csv: the header \"day,time,seed\" (\"day,date,time,seed\" with --from), "
     "then one row per observation, the seed in every row"},
};

using frontend::ParsedArguments;

/// Checks what the options cannot: no operands, no empty value ("--p=").
void check_arguments(const ParsedArguments& args) {
  if (!args.operands.empty()) throw std::invalid_argument("unexpected argument '" + args.operands[0] + "'");
  for (const auto& [name, values] : args.values) {
    for (const std::string& value : values) {
      if (value.empty()) throw std::invalid_argument("option '--" + name + "' requires an argument");
    }
  }
}

/// The value of an option, or none when it was not given.
std::optional<std::string> find_value(const ParsedArguments& args, const std::string& name) {
  if (!args.has(name)) return std::nullopt;
  return args.value_or(name, "");
}

std::string required_value(const ParsedArguments& args, const std::string& name) {
  const std::optional<std::string> value = find_value(args, name);
  if (!value) throw std::invalid_argument("--" + name + " is required");
  return *value;
}

/// The finite number `digits` holds, whole; none otherwise.
std::optional<double> finite_number(std::string_view digits) {
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::invalid_argument not_a_number(const std::string& text, const std::string& name) {
  return std::invalid_argument("--" + name + " must be a number, not '" + text + "'");
}

}  // namespace

double parse_number(const std::string& text, const std::string& name) {
  const std::optional<double> value = finite_number(text);
  if (!value) throw not_a_number(text, name);
  return *value;
}

/// A number, or a percentage when it ends in "%" (5% is 0.05). A refusal quotes the text as given.
double parse_share(const std::string& text, const std::string& name) {
  const bool percent = !text.empty() && text.back() == '%';
  const std::optional<double> value = finite_number(std::string_view(text).substr(0, text.size() - percent));
  if (!value) throw not_a_number(text, name);
  return percent ? *value / 100 : *value;
}

namespace {

template <typename Whole>
Whole parse_whole(const std::string& text, const std::string& name) {
  Whole value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range)
    throw std::invalid_argument("--" + name + " " + text + " is too large");
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("--" + name + " must be a whole number, not '" + text + "'");
  }
  return value;
}

/// A confidence level as a fraction in (0, 1): "0.95", "95" and "95%" are all 0.95.
/// A plain 1 is refused as ambiguous (100% or 1%).
double parse_confidence(const std::string& text) {
  const bool percent = !text.empty() && text.back() == '%';
  double value = parse_share(text, "confidence");
  if (!percent && value == 1) {
    throw std::invalid_argument(
        "--confidence 1 is ambiguous: give a fraction below 1 or a percentage such as 99%");
  }
  if (!percent && value > 1) value /= 100;
  if (!(value > 0 && value < 1)) {
    throw std::invalid_argument(
        "--confidence must be a fraction between 0 and 1 or a percentage between 0 and 100, not '" + text +
        "'");
  }
  return value;
}

enum class Format { kText, kCsv };

Format parse_format(const ParsedArguments& values) {
  const std::optional<std::string> text = find_value(values, "format");
  if (!text || *text == "text") return Format::kText;
  if (*text == "csv") return Format::kCsv;
  throw std::invalid_argument("--format must be text or csv, not '" + *text + "'");
}

/// Minutes since midnight of "H:MM" or "HH:MM", 00:00 to 24:00; nothing otherwise.
std::optional<int> parse_clock(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); })) {
    return std::nullopt;
  }
  const int hours = std::stoi(text.substr(0, colon));
  const int minutes = std::stoi(text.substr(colon + 1));
  if (minutes > 59 || hours > 24 || (hours == 24 && minutes != 0)) return std::nullopt;
  return hours * 60 + minutes;
}

int required_clock(const ParsedArguments& values, const std::string& name) {
  const std::string text = required_value(values, name);
  const std::optional<int> minute = parse_clock(text);
  if (!minute) throw std::invalid_argument("--" + name + " must be a time HH:MM, not '" + text + "'");
  return *minute;
}

ClockRange parse_break(const ClockRange& hours, const std::string& text) {
  const size_t dash = text.find('-');
  const std::optional<int> begin =
      dash == std::string::npos ? std::nullopt : parse_clock(text.substr(0, dash));
  const std::optional<int> end =
      dash == std::string::npos ? std::nullopt : parse_clock(text.substr(dash + 1));
  if (!begin || !end)
    throw std::invalid_argument("--exclude must be a range HH:MM-HH:MM, not '" + text + "'");
  return break_in_hours(hours, *begin, *end);
}

/// The date of "YYYY-MM-DD"; none when it is no date of the calendar.
std::optional<std::chrono::sys_days> parse_date(const std::string& text) {
  const bool shaped =
      text.size() == 10 && text[4] == '-' && text[7] == '-' &&
      std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
  if (!shaped) return std::nullopt;
  const std::chrono::year_month_day date{
      std::chrono::year(std::stoi(text.substr(0, 4))),
      std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
      std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string z_text(double z) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", z);
  return text;
}

/// Runs `body`; a refused input becomes a UsageError (one line, exit status 2).
int refusing_bad_input(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::invalid_argument& e) {
    throw frontend::UsageError(e.what());
  }
  return frontend::kExitSuccess;
}

/// The proportion and the confidence or z the options give.
ProportionStudy study_of(const ParsedArguments& values) {
  const std::optional<std::string> confidence = find_value(values, "confidence");
  const std::optional<std::string> z = find_value(values, "z");
  const double p = parse_share(required_value(values, "p"), "p");
  if (confidence && z) throw std::invalid_argument("give --confidence or --z, not both");
  if (z) return proportion_study_with_z(p, parse_number(*z, "z"));
  return proportion_study(p, confidence ? parse_confidence(*confidence) : 0.95);
}

struct SampleSize {
  ProportionStudy study;
  double absolute_accuracy = 0;
  std::uint64_t observations = 0;
};

/// The accuracy and the observations, whichever of them the options give, and the other.
SampleSize sample_size(const ParsedArguments& values) {
  const std::optional<std::string> relative = find_value(values, "relative-accuracy");
  const std::optional<std::string> absolute = find_value(values, "absolute-accuracy");
  const std::optional<std::string> observations = find_value(values, "observations");
  if (relative.has_value() + absolute.has_value() + observations.has_value() != 1) {
    throw std::invalid_argument("give one of --relative-accuracy, --absolute-accuracy or --observations");
  }
  SampleSize size;
  size.study = study_of(values);
  if (observations) {
    size.observations = parse_whole<std::uint64_t>(*observations, "observations");
    size.absolute_accuracy = accuracy_reached(size.study, size.observations);
  } else {
    size.absolute_accuracy = relative
                                 ? absolute_accuracy(size.study, parse_share(*relative, "relative-accuracy"))
                                 : parse_share(*absolute, "absolute-accuracy");
    size.observations = required_observations(size.study, size.absolute_accuracy);
  }
  return size;
}

void print_sample_size(const SampleSize& size, Format format, std::ostream& out) {
  const ProportionStudy& s = size.study;
  const std::string confidence =
      format == Format::kCsv ? number_text(s.confidence) : number_text(s.confidence * 100) + "%";
  const std::pair<const char*, std::string> rows[] = {
      {"p", number_text(s.p)},
      {"relative accuracy", number_text(size.absolute_accuracy / s.p)},
      {"absolute accuracy", number_text(size.absolute_accuracy)},
      {"confidence", confidence},
      {"z", z_text(s.z)},
      {"observations", std::to_string(size.observations)},
  };
  if (format == Format::kCsv) out << "quantity,value\n";
  for (const auto& [name, value] : rows)
    out << name << (format == Format::kCsv ? "," : ": ") << value << "\n";
}

ScheduleRequest schedule_request(const ParsedArguments& values) {
  ScheduleRequest request;
  const int start = required_clock(values, "start");  // refused before the end
  request.hours = working_hours(start, required_clock(values, "end"));
  request.count = parse_whole<int>(required_value(values, "count"), "count");
  if (const auto days = find_value(values, "days")) request.days = parse_whole<int>(*days, "days");
  if (const auto gap = find_value(values, "min-gap")) request.min_gap = parse_whole<int>(*gap, "min-gap");
  for (const std::string& text : values.all("exclude"))
    request.breaks.push_back(parse_break(request.hours, text));
  return request;
}

/// The dates of the days to schedule (--from, --weekdays); empty without --from.
std::vector<std::chrono::sys_days> schedule_dates(const ParsedArguments& values, int days) {
  const std::optional<std::string> from = find_value(values, "from");
  const bool weekdays = values.has("weekdays");
  if (!from) {
    if (weekdays) throw std::invalid_argument("--weekdays needs --from DATE");
    return {};
  }
  const std::optional<std::chrono::sys_days> first = parse_date(*from);
  if (!first) throw std::invalid_argument("--from must be a date YYYY-MM-DD, not '" + *from + "'");
  return working_dates(*first, days, weekdays);
}

std::uint64_t fresh_seed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

/// A drawn schedule and what it is shown with: the seed, and the dates when --from gave them.
struct Schedule {
  std::vector<std::vector<int>> days;
  std::vector<std::chrono::sys_days> dates;  // one a day, or none
  std::uint64_t seed = 0;
};

/// The calendar date of a minute of a day's schedule: the next date from 24:00 on.
std::string date_of(const Schedule& schedule, size_t day, int minute) {
  return date_text(schedule.dates[day] + std::chrono::days(minute / kMinutesPerDay));
}

void print_schedule_text(const Schedule& schedule, std::ostream& out) {
  out << "seed: " << schedule.seed << "\n";
  const bool dated = !schedule.dates.empty();
  for (size_t day = 0; day < schedule.days.size(); ++day) {
    out << "day " << day + 1;
    if (dated) out << ": " << weekday_name(schedule.dates[day]) << " " << date_text(schedule.dates[day]);
    out << "\n";
    for (int minute : schedule.days[day]) {
      if (dated) out << date_of(schedule, day, minute) << " ";
      out << time_of_day_text(minute) << "\n";
    }
  }
}

// The seed is a column of every row rather than a comment line, so that the file stays a
// plain table for any spreadsheet and every row still tells how to draw it again.
void print_schedule_csv(const Schedule& schedule, std::ostream& out) {
  const bool dated = !schedule.dates.empty();
  out << (dated ? "day,date,time,seed\n" : "day,time,seed\n");
  for (size_t day = 0; day < schedule.days.size(); ++day) {
    for (int minute : schedule.days[day]) {
      out << day + 1 << ",";
      if (dated) out << date_of(schedule, day, minute) << ",";
      out << time_of_day_text(minute) << "," << schedule.seed << "\n";
    }
  }
}

/// A warning on `err` when the observations are too few for the normal approximation.
void warn_of_few_observations(const SampleSize& size, std::ostream& err) {
  const double n = static_cast<double>(size.observations);
  if (smaller_expected_count(size.study, size.observations) >= kLeastExpectedCount) return;
  err << "statanal observations: warning: n*p = " << number_text(n * size.study.p)
      << " and n*(1-p) = " << number_text(n * (1 - size.study.p)) << " should both be at least "
      << kLeastExpectedCount << "; below that the normal approximation behind these figures does not hold\n";
}

int run_observations_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return refusing_bad_input([&] {
    const ParsedArguments values = frontend::parse_arguments(args, kObservationsOptions);
    check_arguments(values);
    const Format format = parse_format(values);
    const SampleSize size = sample_size(values);
    print_sample_size(size, format, out);
    warn_of_few_observations(size, err);
  });
}

int run_schedule_command(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  return refusing_bad_input([&] {
    const ParsedArguments values = frontend::parse_arguments(args, kScheduleOptions);
    check_arguments(values);
    const Format format = parse_format(values);
    const ScheduleRequest request = schedule_request(values);
    const std::optional<std::string> seed_text = find_value(values, "seed");
    Schedule schedule;
    schedule.dates = schedule_dates(values, request.days);
    schedule.seed = seed_text ? parse_whole<std::uint64_t>(*seed_text, "seed") : fresh_seed();
    std::mt19937_64 engine(schedule.seed);
    schedule.days = make_schedule(request, engine);
    if (format == Format::kCsv) {
      print_schedule_csv(schedule, out);
    } else {
      print_schedule_text(schedule, out);
    }
  });
}

}  // namespace

frontend::Command observations_command() {
  return {"observations",
          "--p P (--relative-accuracy R | --absolute-accuracy A | --observations N) [--confidence C | --z Z] "
          "[--format text|csv]",
          "How many random observations a work-sampling study needs to estimate the proportion P of the "
          "time spent on an activity within +/-R*P (relative) or +/-A (absolute) at the confidence C; with "
          "--observations, the accuracy that N observations reach.",
          kObservationsOptions,
          run_observations_command,
          "The number needed is\n"
          "    n = z^2 * P * (1 - P) / e^2, rounded up\n"
          "where e is the absolute accuracy and z the two-sided quantile of the standard normal "
          "distribution for C (textbook statistics, computed with Boost.Math). N observations reach "
          "e = z * sqrt(P * (1 - P) / N), absolute, and e / P relative to P.\n"
          "One value a line, always in this order: p, relative accuracy, absolute accuracy, confidence, z, "
          "observations. The values given are repeated, the others computed; z has six decimals. In csv "
          "the confidence is a fraction. With --z the confidence is the one z gives (z = 2: 95.45%).\n"
          "When n*P or n*(1 - P) is below 5 the normal approximation does not hold: the figures are "
          "given, with a warning on standard error."};
}

frontend::Command schedule_command() {
  return {"schedule",
          "--start HH:MM --end HH:MM --count N [--days D] [--from YYYY-MM-DD [--weekdays]] [--seed S] "
          "[--min-gap MINUTES] [--exclude HH:MM-HH:MM]... [--format text|csv]",
          "Random observation times for a work-sampling study: N times a day between the start and the "
          "end, outside the excluded breaks, in increasing order.",
          kScheduleOptions,
          run_schedule_command,
          "Every schedule of whole minutes that meets the request is equally likely. Times are whole "
          "minutes (HH:MM), a minute takes one observation at most, and the end minute itself is not used "
          "(with --end 16:00 the latest time is 15:59). The random numbers come from the C++ standard "
          "library (mt19937_64): without --seed the schedule differs every run.\n"
          "An end before the start is on the next day: 22:00 to 06:00 is a night shift, its times after "
          "midnight belong to the day it began on, and a break such as 23:30-00:30 is read the same way. "
          "With --from each day shows its date, and each time after midnight the next date.\n"
          "A request whose observations do not fit into the working minutes at the gap asked for is "
          "refused."};
}

}  // namespace stats
