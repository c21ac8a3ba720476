// Work sampling on the command line: observations needed against textbook figures, the
// accuracy reached, the schedule's invariants and uniformity over many seeds, and the two
// subcommands' output, help and refusals.
#include "stats/work_sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "apps/statanal_commands.h"
#include "command_run.h"

using stats::ClockRange;
using stats::ScheduleRequest;

namespace {

constexpr int kHour = 60;

using CommandResult = testing_support::CommandOutcome;

// `statanal COMMAND ARGS...` as the program runs it.
CommandResult run(const std::string& command, const std::vector<std::string>& args) {
  std::vector<std::string> line = {command};
  line.insert(line.end(), args.begin(), args.end());
  return testing_support::run_program(apps::statanal_command_line(), line);
}

CommandResult observations(const std::vector<std::string>& args) {
  return run("observations", args);
}

CommandResult schedule(const std::vector<std::string>& args) {
  return run("schedule", args);
}

/// The value after "name: " on its own line of a text output, or "" when there is none.
std::string text_value(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  }
  return "";
}

// ---------------------------------------------------------------------------------------
// Observations needed and accuracy reached

TEST(TwoSidedZ, LeavesTheConfidenceBetweenMinusZAndZ) {
  // P(|Z| <= z) = erf(z / sqrt 2), independent of the quantile routine.
  for (double c : {0.5, 0.8, 0.9, 0.95, 0.99, 0.999, 0.999999}) {
    EXPECT_NEAR(std::erf(stats::two_sided_z(c) / std::sqrt(2.0)), c, 1e-12) << c;
  }
  EXPECT_NEAR(stats::two_sided_z(0.95), 1.959964, 5e-7);
  EXPECT_NEAR(stats::two_sided_z(0.99), 2.575829, 5e-7);
  EXPECT_NEAR(stats::two_sided_z(0.90), 1.644854, 5e-7);
  // Close to 1 the upper tail is taken directly, not as 1 minus a value close to 1.
  EXPECT_NEAR(stats::two_sided_z(1 - 1e-12), 7.1305, 1e-3);
}

TEST(RequiredObservations, TextbookFigures) {
  struct Case {
    double p;
    double relative;  // 0: the absolute accuracy is given
    double absolute;
    double confidence;
    std::uint64_t n;
  } const cases[] = {
      {0.2, 0.05, 0, 0.95, 6147},  // 6146.3
      {0.3, 0, 0.03, 0.95, 897},   // 896.3
      {0.5, 0, 0.05, 0.95, 385},   // 384.1
      {0.5, 0, 0.05, 0.90, 271},   // 270.6
      {0.5, 0, 0.05, 0.99, 664},   // 663.5
      {0.1, 0.10, 0, 0.95, 3458},  // 3457.3
      {0.5, 0, 0.9, 0.95, 2},      // 1.19: a wide accuracy still takes whole observations
      {0.5, 0, 0.99, 0.5, 1},      // 0.12: never fewer than one
  };
  for (const Case& c : cases) {
    const stats::ProportionStudy study = stats::proportion_study(c.p, c.confidence);
    const double e = c.relative > 0 ? stats::absolute_accuracy(study, c.relative) : c.absolute;
    EXPECT_EQ(stats::required_observations(study, e), c.n) << c.p << " " << e << " " << c.confidence;
  }
}

TEST(RequiredObservations, IsTheLeastCountThatReachesTheAccuracy) {
  for (double p : {0.05, 0.2, 0.5, 0.77}) {
    for (double e : {0.002, 0.01, 0.03, 0.1}) {
      const stats::ProportionStudy study = stats::proportion_study(p, 0.95);
      const std::uint64_t n = stats::required_observations(study, e);
      EXPECT_LE(stats::accuracy_reached(study, n), e) << p << " " << e;
      if (n > 1) {
        EXPECT_GT(stats::accuracy_reached(study, n - 1), e) << p << " " << e;
      }
    }
  }
}

TEST(AccuracyReached, TextbookFigures) {
  // 1.959964 * sqrt(0.25 / 385) and 1.959964 * sqrt(0.16 / 6147).
  EXPECT_NEAR(stats::accuracy_reached(stats::proportion_study(0.5, 0.95), 385), 0.0499445, 1e-7);
  EXPECT_NEAR(stats::accuracy_reached(stats::proportion_study(0.2, 0.95), 6147), 0.00999946, 1e-8);
  // Four times the observations halve the interval.
  const stats::ProportionStudy study = stats::proportion_study(0.3, 0.99);
  EXPECT_DOUBLE_EQ(stats::accuracy_reached(study, 400), stats::accuracy_reached(study, 100) / 2);
}

TEST(WorkSamplingArithmetic, RefusesValuesOutsideTheirRanges) {
  const stats::ProportionStudy study = stats::proportion_study(0.2, 0.95);
  EXPECT_THROW(stats::proportion_study(0, 0.95), std::invalid_argument);
  EXPECT_THROW(stats::proportion_study(1, 0.95), std::invalid_argument);
  EXPECT_THROW(stats::proportion_study(std::nan(""), 0.95), std::invalid_argument);
  EXPECT_THROW(stats::proportion_study(0.2, 1), std::invalid_argument);
  EXPECT_THROW(stats::two_sided_z(0), std::invalid_argument);
  EXPECT_THROW(stats::absolute_accuracy(study, 0), std::invalid_argument);
  EXPECT_THROW(stats::absolute_accuracy(study, 1), std::invalid_argument);
  EXPECT_THROW(stats::required_observations(study, 0), std::invalid_argument);
  EXPECT_THROW(stats::required_observations(study, -0.01), std::invalid_argument);
  EXPECT_THROW(stats::required_observations(study, 1e-200), std::invalid_argument);  // beyond 2^53
  EXPECT_THROW(stats::accuracy_reached(study, 0), std::invalid_argument);
}

// ---------------------------------------------------------------------------------------
// The schedule

/// Working minutes of `request` strictly between two clock minutes, counted without the
/// schedule code: what the minimum gap is measured in.
int working_minutes_between(const ScheduleRequest& request, int from, int to) {
  int minutes = 0;
  for (int m = from; m < to; ++m) {
    bool in_break = false;
    for (const ClockRange& b : request.breaks) in_break = in_break || (m >= b.begin && m < b.end);
    if (!in_break) ++minutes;
  }
  return minutes;
}

void expect_schedule_holds(const ScheduleRequest& request, const std::vector<std::vector<int>>& days,
                           const std::string& where) {
  ASSERT_EQ(days.size(), static_cast<size_t>(request.days)) << where;
  for (const std::vector<int>& times : days) {
    ASSERT_EQ(times.size(), static_cast<size_t>(request.count)) << where;
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_GE(times[i], request.hours.begin) << where;
      EXPECT_LT(times[i], request.hours.end) << where;
      for (const ClockRange& b : request.breaks) {
        EXPECT_FALSE(times[i] >= b.begin && times[i] < b.end) << where << " " << stats::clock_text(times[i]);
      }
      if (i == 0) continue;
      EXPECT_LT(times[i - 1], times[i]) << where;
      EXPECT_GE(working_minutes_between(request, times[i - 1], times[i]), std::max(request.min_gap, 1))
          << where << " " << stats::clock_text(times[i - 1]) << " " << stats::clock_text(times[i]);
    }
  }
}

TEST(Schedule, InvariantsOverManySeeds) {
  const ScheduleRequest requests[] = {
      {{8 * kHour, 16 * kHour}, {}, 20, 1, 0},
      {{8 * kHour, 16 * kHour}, {{12 * kHour, 12 * kHour + 30}}, 8, 3, 30},
      // Overlapping breaks, one at the very start and one at the very end.
      {{7 * kHour, 15 * kHour},
       {{7 * kHour, 7 * kHour + 15},
        {10 * kHour, 10 * kHour + 20},
        {10 * kHour + 10, 10 * kHour + 40},
        {14 * kHour + 50, 15 * kHour}},
       12,
       2,
       25},
      // As many observations as the working minutes hold.
      {{9 * kHour, 10 * kHour}, {{9 * kHour + 20, 9 * kHour + 40}}, 40, 1, 1},
      // Close to the tightest fit with a gap: 10 * 21 + 1 = 211 of 215 minutes.
      {{0, 4 * kHour}, {{kHour, kHour + 25}}, 11, 1, 21},
      {{22 * kHour, 24 * kHour}, {}, 5, 2, 10},
      // A night shift with a break across midnight.
      {stats::working_hours(22 * kHour, 6 * kHour),
       {stats::break_in_hours(stats::working_hours(22 * kHour, 6 * kHour), 23 * kHour + 30, 30)},
       30,
       2,
       10},
  };
  for (size_t r = 0; r < std::size(requests); ++r) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
      std::mt19937_64 engine(seed);
      expect_schedule_holds(requests[r], stats::make_schedule(requests[r], engine),
                            "request " + std::to_string(r) + " seed " + std::to_string(seed));
    }
  }
}

// Clock times read in hours across midnight: before the start is the next morning.
TEST(Schedule, HoursAndBreaksAcrossMidnight) {
  constexpr int kDay = stats::kMinutesPerDay;
  struct Case {
    int start, end;              // clock times given
    ClockRange hours;            // as placed
    int break_begin, break_end;  // a break's clock times
    ClockRange placed;           // the break as placed
  } const cases[] = {
      {8 * kHour, 16 * kHour, {8 * kHour, 16 * kHour}, 12 * kHour, 13 * kHour, {12 * kHour, 13 * kHour}},
      {0, kDay, {0, kDay}, 23 * kHour, kDay, {23 * kHour, kDay}},
      {22 * kHour,
       6 * kHour,
       {22 * kHour, kDay + 6 * kHour},
       23 * kHour + 30,
       30,
       {23 * kHour + 30, kDay + 30}},
      {22 * kHour,
       6 * kHour,
       {22 * kHour, kDay + 6 * kHour},
       2 * kHour,
       3 * kHour,
       {kDay + 2 * kHour, kDay + 3 * kHour}},
      {22 * kHour, 0, {22 * kHour, kDay}, 23 * kHour, 0, {23 * kHour, kDay}},
      // In a day shift an early break stays where it is, to be refused.
      {8 * kHour, 16 * kHour, {8 * kHour, 16 * kHour}, 7 * kHour, 9 * kHour, {7 * kHour, 9 * kHour}},
  };
  for (const Case& c : cases) {
    const ClockRange hours = stats::working_hours(c.start, c.end);
    EXPECT_EQ(hours.begin, c.hours.begin) << c.start;
    EXPECT_EQ(hours.end, c.hours.end) << c.start;
    const ClockRange b = stats::break_in_hours(hours, c.break_begin, c.break_end);
    EXPECT_EQ(b.begin, c.placed.begin) << c.break_begin;
    EXPECT_EQ(b.end, c.placed.end) << c.break_begin;
  }
  EXPECT_EQ(stats::clock_text(kDay), "24:00");
  EXPECT_EQ(stats::clock_text(kDay + 6 * kHour), "06:00");
  EXPECT_EQ(stats::time_of_day_text(kDay), "00:00");
  EXPECT_EQ(stats::time_of_day_text(kDay + 61), "01:01");
}

TEST(Schedule, WorkingDates) {
  using std::chrono::March;
  const auto date = [](unsigned day) { return std::chrono::sys_days(std::chrono::year(2026) / March / day); };
  struct Case {
    unsigned first;
    int days;
    bool weekdays_only;
    std::vector<std::string> dates;
  } const cases[] = {
      {6, 3, false, {"2026-03-06", "2026-03-07", "2026-03-08"}},
      {6, 3, true, {"2026-03-06", "2026-03-09", "2026-03-10"}},  // Friday, then Monday
      {7, 2, true, {"2026-03-09", "2026-03-10"}},                // a Saturday start
      {31, 2, false, {"2026-03-31", "2026-04-01"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const auto d : stats::working_dates(date(c.first), c.days, c.weekdays_only))
      texts.push_back(stats::date_text(d));
    EXPECT_EQ(texts, c.dates) << c.first << " " << c.weekdays_only;
  }
  EXPECT_EQ(stats::weekday_name(date(6)), "Friday");
}

TEST(Schedule, TightestFitLeavesOneSchedule) {
  // Ten working minutes around a break from 08:04 to 08:06; four observations three working
  // minutes apart need all ten.
  const ScheduleRequest request{{8 * kHour, 8 * kHour + 12}, {{8 * kHour + 4, 8 * kHour + 6}}, 4, 2, 3};
  std::mt19937_64 engine(5);
  for (const std::vector<int>& times : stats::make_schedule(request, engine)) {
    EXPECT_EQ(times, (std::vector<int>{8 * kHour, 8 * kHour + 3, 8 * kHour + 8, 8 * kHour + 11}));
  }
}

TEST(Schedule, EverySchedulePossibleIsEquallyLikely) {
  // Working minutes 08:00-08:02 and 08:05-08:08 (seven), two observations three working
  // minutes apart: ten possible schedules, pairs across the break among them.
  const ScheduleRequest request{{8 * kHour, 8 * kHour + 9}, {{8 * kHour + 3, 8 * kHour + 5}}, 2, 1, 3};
  constexpr int kDraws = 20000;
  std::map<std::vector<int>, int> seen;
  std::mt19937_64 engine(2024);
  for (int i = 0; i < kDraws; ++i) ++seen[stats::make_schedule(request, engine).front()];
  ASSERT_EQ(seen.size(), 10u);
  for (const auto& [times, draws] : seen) {
    // 2000 expected, standard deviation about 42.
    EXPECT_NEAR(draws, kDraws / 10, 300) << stats::clock_text(times[0]) << " " << stats::clock_text(times[1]);
  }
}

TEST(Schedule, EachWorkingMinuteIsEquallyLikely) {
  // One observation a day: the minutes just after a break get no more than the others.
  const ScheduleRequest request{{8 * kHour, 9 * kHour}, {{8 * kHour + 20, 8 * kHour + 40}}, 1, 1000, 0};
  std::map<int, int> seen;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    std::mt19937_64 engine(seed);
    for (const std::vector<int>& times : stats::make_schedule(request, engine)) ++seen[times.front()];
  }
  ASSERT_EQ(seen.size(), 40u);
  for (const auto& [minute, draws] : seen) EXPECT_NEAR(draws, 1000, 200) << stats::clock_text(minute);
}

TEST(Schedule, SameSeedSameScheduleAndDaysDiffer) {
  const ScheduleRequest request{{8 * kHour, 16 * kHour}, {{12 * kHour, 12 * kHour + 45}}, 15, 2, 5};
  std::mt19937_64 first(77), second(77), other(78);
  const auto days = stats::make_schedule(request, first);
  EXPECT_EQ(stats::make_schedule(request, second), days);
  EXPECT_NE(stats::make_schedule(request, other), days);
  EXPECT_NE(days[0], days[1]);
}

TEST(Schedule, RefusesRequestsThatCannotBeMet) {
  const ClockRange day{8 * kHour, 16 * kHour};
  struct Case {
    ScheduleRequest request;
    const char* message;
  } const cases[] = {
      {{{9 * kHour, 8 * kHour}, {}, 1, 1, 0}, "end 08:00 is not after start 09:00"},
      {{{9 * kHour, 9 * kHour}, {}, 1, 1, 0}, "end 09:00 is not after start 09:00"},
      {{day, {{7 * kHour, 9 * kHour}}, 1, 1, 0}, "break 07:00-09:00 is not within the hours 08:00-16:00"},
      {{day, {{15 * kHour, 17 * kHour}}, 1, 1, 0}, "break 15:00-17:00 is not within the hours 08:00-16:00"},
      {{day, {{13 * kHour, 12 * kHour}}, 1, 1, 0}, "break 13:00-12:00 does not end after it begins"},
      {{day, {}, 0, 1, 0}, "count must be at least 1"},
      {{day, {}, 1, 0, 0}, "days must be from 1 to 1000"},
      {{day, {}, 1, 1001, 0}, "days must be from 1 to 1000"},
      {{day, {}, 1, 1, -5}, "the minimum gap must not be negative"},
      {{day, {}, 481, 1, 0}, "481 observations need 481 working minutes; there are 480"},
      {{day, {{12 * kHour, 13 * kHour}}, 421, 1, 0},
       "421 observations need 421 working minutes; there are 420"},
      // 16 observations 28 minutes apart need 15 * 28 + 1 = 421 minutes.
      {{day, {{12 * kHour, 13 * kHour}}, 16, 1, 28},
       "16 observations at least 28 working minutes apart need 421 working minutes; there are 420"},
      {{day, {day}, 1, 1, 0}, "the breaks leave no working time"},
  };
  for (const Case& c : cases) {
    try {
      stats::check_schedule_request(c.request);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // 16 observations 28 apart fit the 421 minutes of a day with a break one minute shorter.
  EXPECT_NO_THROW(stats::check_schedule_request({day, {{12 * kHour, 12 * kHour + 59}}, 16, 1, 28}));
}

// ---------------------------------------------------------------------------------------
// The subcommands

TEST(ObservationsCommand, PrintsOneValueALine) {
  const CommandResult text = observations({"--p", "0.2", "--relative-accuracy", "0.05"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "p: 0.2\n"
            "relative accuracy: 0.05\n"
            "absolute accuracy: 0.01\n"
            "confidence: 95%\n"
            "z: 1.959964\n"
            "observations: 6147\n");
  const CommandResult csv =
      observations({"--p=0.3", "--absolute-accuracy=0.03", "--confidence", "95%", "--format", "csv"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "quantity,value\n"
            "p,0.3\n"
            "relative accuracy,0.1\n"
            "absolute accuracy,0.03\n"
            "confidence,0.95\n"
            "z,1.959964\n"
            "observations,897\n");
}

TEST(ObservationsCommand, GivesTheAccuracyOfSoManyObservations) {
  const CommandResult r = observations({"--p", "0.2", "--observations", "6147"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_value(r.out, "observations"), "6147");
  EXPECT_EQ(text_value(r.out, "z"), "1.959964");
  const double absolute = std::stod(text_value(r.out, "absolute accuracy"));
  const double relative = std::stod(text_value(r.out, "relative accuracy"));
  EXPECT_NEAR(absolute, 0.00999946, 1e-8);
  EXPECT_NEAR(relative, absolute / 0.2, 1e-9);
  EXPECT_LE(relative, 0.05);
}

TEST(ObservationsCommand, ConfidenceAsFractionOrPercentage) {
  const std::string expected =
      observations({"--p", "0.4", "--absolute-accuracy", "0.02", "--confidence", "0.9"}).out;
  EXPECT_EQ(text_value(expected, "z"), "1.644854");
  for (const char* form : {"90", "90%", "90.0"}) {
    EXPECT_EQ(observations({"--p", "0.4", "--absolute-accuracy", "0.02", "--confidence", form}).out, expected)
        << form;
  }
  EXPECT_EQ(observations({"--p", "0.4", "--absolute-accuracy", "2%", "--confidence=90%"}).out, expected);
  EXPECT_EQ(text_value(
                observations({"--p", "0.4", "--absolute-accuracy", "0.02", "--confidence", "99.5"}).out, "z"),
            "2.807034");
  EXPECT_EQ(observations({"--p", "0.2", "--relative-accuracy", "5%"}).out,
            observations({"--p", "0.2", "--relative-accuracy", "0.05"}).out);
}

// --p takes a share as the accuracies do, --z stands for a confidence, and too few
// observations for the normal approximation give a warning on standard error.
TEST(ObservationsCommand, ShareZAndTheNormalApproximation) {
  EXPECT_EQ(observations({"--p", "20%", "--relative-accuracy", "5%"}).out,
            observations({"--p", "0.2", "--relative-accuracy", "0.05"}).out);
  struct Case {
    std::vector<std::string> args;
    const char* z;
    const char* confidence;
    const char* observations;
  } const cases[] = {
      {{"--p", "0.2", "--relative-accuracy", "0.05", "--z", "2"}, "2.000000", "95.44997361%", "6400"},
      {{"--p", "0.2", "--relative-accuracy", "0.05", "--z=3"}, "3.000000", "99.73002039%", "14400"},
      {{"--p", "0.5", "--absolute-accuracy", "0.1", "--z", "1.96"}, "1.960000", "95.00042097%", "97"},
  };
  for (const Case& c : cases) {
    const CommandResult r = observations(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_value(r.out, "z"), c.z);
    EXPECT_EQ(text_value(r.out, "confidence"), c.confidence);
    EXPECT_EQ(text_value(r.out, "observations"), c.observations);
  }
  const std::pair<std::vector<std::string>, std::string> warnings[] = {
      {{"--p", "0.02", "--observations", "100"},
       "statanal observations: warning: n*p = 2 and n*(1-p) = 98 should both be at least 5; below that the "
       "normal approximation behind these figures does not hold\n"},
      {{"--p", "0.98", "--observations", "200"},
       "statanal observations: warning: n*p = 196 and n*(1-p) = 4 should both be at least 5; below that the "
       "normal approximation behind these figures does not hold\n"},
      {{"--p", "0.5", "--observations", "10"}, ""},  // n*p = 5 exactly
      {{"--p", "0.2", "--relative-accuracy", "0.05"}, ""},
  };
  for (const auto& [args, err] : warnings) {
    const CommandResult r = observations(args);
    EXPECT_EQ(r.status, 0) << args[1];
    EXPECT_NE(r.out, "") << args[1];
    EXPECT_EQ(r.err, err) << args[1];
  }
}

TEST(ScheduleCommand, TextAndCsv) {
  const std::vector<std::string> args = {"--start", "08:00",  "--end", "16:00",  "--count",
                                         "6",       "--days", "2",     "--seed", "11"};
  const CommandResult text = schedule(args);
  ASSERT_EQ(text.status, 0) << text.err;
  std::vector<std::string> csv_args = args;
  csv_args.insert(csv_args.end(), {"--format", "csv"});
  const CommandResult csv = schedule(csv_args);
  ASSERT_EQ(csv.status, 0) << csv.err;

  // The text: the seed, then "day D" and the day's times; the csv: the same times as rows.
  std::istringstream text_lines(text.out), csv_lines(csv.out);
  std::string line, row;
  ASSERT_TRUE(std::getline(text_lines, line));
  EXPECT_EQ(line, "seed: 11");
  ASSERT_TRUE(std::getline(csv_lines, row));
  EXPECT_EQ(row, "day,time,seed");
  for (int day = 1; day <= 2; ++day) {
    ASSERT_TRUE(std::getline(text_lines, line));
    EXPECT_EQ(line, "day " + std::to_string(day));
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(std::getline(text_lines, line));
      ASSERT_TRUE(std::getline(csv_lines, row));
      EXPECT_EQ(row, std::to_string(day) + "," + line + ",11");
      ASSERT_EQ(line.size(), 5u);
      EXPECT_GE(line, "08:00");
      EXPECT_LT(line, "16:00");
    }
  }
  EXPECT_FALSE(std::getline(text_lines, line));
  EXPECT_FALSE(std::getline(csv_lines, row));
}

// Four observations in the four minutes around midnight: the one schedule there is, with
// and without dates, the seed in every CSV row.
TEST(ScheduleCommand, AcrossMidnightWithDates) {
  const std::vector<std::string> base = {"--start", "23:58", "--end", "00:02", "--count", "4", "--seed", "7"};
  const auto with = [&base](std::initializer_list<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more);
    return schedule(args);
  };
  const std::pair<CommandResult, std::string> cases[] = {
      {with({}), "seed: 7\nday 1\n23:58\n23:59\n00:00\n00:01\n"},
      {with({"--format", "csv"}), "day,time,seed\n1,23:58,7\n1,23:59,7\n1,00:00,7\n1,00:01,7\n"},
      {with({"--from", "2026-03-06"}),
       "seed: 7\nday 1: Friday 2026-03-06\n2026-03-06 23:58\n2026-03-06 23:59\n2026-03-07 00:00\n"
       "2026-03-07 00:01\n"},
      {with({"--from", "2026-03-06", "--days", "2", "--weekdays", "--format", "csv"}),
       "day,date,time,seed\n1,2026-03-06,23:58,7\n1,2026-03-06,23:59,7\n1,2026-03-07,00:00,7\n"
       "1,2026-03-07,00:01,7\n2,2026-03-09,23:58,7\n2,2026-03-09,23:59,7\n2,2026-03-10,00:00,7\n"
       "2,2026-03-10,00:01,7\n"},
  };
  for (const auto& [result, expected] : cases) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
  }
  // A night shift with a break across midnight keeps out of the break.
  const CommandResult night = schedule(
      {"--start", "22:00", "--end", "06:00", "--exclude", "23:30-00:30", "--count", "40", "--seed", "3"});
  ASSERT_EQ(night.status, 0) << night.err;
  std::istringstream lines(night.out);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE((line >= "22:00" && line < "23:30") || (line >= "00:30" && line < "06:00")) << line;
  }
}

TEST(ScheduleCommand, SeedReproducesAndNoSeedDiffers) {
  const std::vector<std::string> base = {"--start=07:30", "--end=15:30", "--count=20",
                                         "--exclude=11:30-12:00", "--format=csv"};
  std::vector<std::string> seeded = base;
  seeded.push_back("--seed=18446744073709551615");
  EXPECT_EQ(schedule(seeded).out, schedule(seeded).out);
  const CommandResult first = schedule(base), second = schedule(base);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out, second.out);

  // The seed printed with a schedule made without one makes it again.
  const std::vector<std::string> text_args = {"--start", "07:30", "--end", "15:30", "--count", "20"};
  const CommandResult unseeded = schedule(text_args);
  std::vector<std::string> again = text_args;
  again.insert(again.end(), {"--seed", text_value(unseeded.out, "seed")});
  EXPECT_EQ(schedule(again).out, unseeded.out);
}

// An option given twice counts with its last value, as everywhere on the command line;
// --exclude takes every value given.
TEST(WorkSamplingCommands, RepeatedOptions) {
  EXPECT_EQ(observations({"--p", "0.5", "--relative-accuracy", "0.05", "--p", "0.2"}).out,
            observations({"--p", "0.2", "--relative-accuracy", "0.05"}).out);
  const std::vector<std::string> day = {"--start", "08:00", "--end", "08:10", "--count", "6", "--seed", "1"};
  std::vector<std::string> twice = day;
  twice.insert(twice.end(), {"--seed", "2", "--exclude", "08:01-08:03", "--exclude", "08:05-08:07"});
  const CommandResult r = schedule(twice);
  ASSERT_EQ(r.status, 0) << r.err;
  // The ten minutes less the two breaks leave six: all of them, whatever the seed.
  EXPECT_EQ(r.out, "seed: 2\nday 1\n08:00\n08:03\n08:04\n08:07\n08:08\n08:09\n");
}

TEST(WorkSamplingCommands, HelpGoesToStandardOutput) {
  const CommandResult obs = observations({"--help"});
  EXPECT_EQ(obs.status, 0);
  EXPECT_EQ(obs.err, "");
  EXPECT_EQ(obs.out.rfind("Usage: statanal observations", 0), 0u);
  EXPECT_NE(obs.out.find("Boost.Math"), std::string::npos);
  for (const char* option :
       {"--p", "--relative-accuracy", "--absolute-accuracy", "--observations", "--confidence", "--format"}) {
    EXPECT_NE(obs.out.find(option), std::string::npos) << option;
  }
  // Help is given even after other options.
  const CommandResult sched = schedule({"--start", "08:00", "--help"});
  EXPECT_EQ(sched.status, 0);
  EXPECT_EQ(sched.err, "");
  EXPECT_EQ(sched.out.rfind("Usage: statanal schedule", 0), 0u);
  EXPECT_NE(sched.out.find("differs every run"), std::string::npos);
  for (const char* option :
       {"--start", "--end", "--count", "--days", "--seed", "--min-gap", "--exclude", "--format"}) {
    EXPECT_NE(sched.out.find(option), std::string::npos) << option;
  }
}

TEST(WorkSamplingCommands, HelpFitsAnEightyColumnTerminal) {
  for (const CommandResult& help : {observations({"--help"}), schedule({"--help"})}) {
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
}

TEST(WorkSamplingCommands, BadInputGivesOneLineAndStatus2) {
  const std::vector<std::string> ok_obs = {"--p", "0.2", "--relative-accuracy", "0.05"};
  const std::vector<std::string> ok_day = {"--start", "08:00", "--end", "16:00", "--count", "5"};
  const auto with = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
  };
  struct Case {
    std::string command;
    std::vector<std::string> args;
    const char* mentions;  // a word the error line has to contain
  } const cases[] = {
      {"observations", {"--p", "1.5", "--relative-accuracy", "0.05"}, "p must lie"},
      {"observations", {"--p", "0", "--absolute-accuracy", "0.05"}, "p must lie"},
      {"observations", {"--p", "-0.2", "--absolute-accuracy", "0.05"}, "p must lie"},
      {"observations", {"--p", "0,2", "--absolute-accuracy", "0.05"}, "--p must be a number"},
      {"observations", {"--p", "nan", "--absolute-accuracy", "0.05"}, "--p must be a number"},
      {"observations", {"--p", "0.2", "--relative-accuracy", "0"}, "relative accuracy"},
      {"observations", {"--p", "0.2", "--relative-accuracy", "-0.05"}, "relative accuracy"},
      {"observations", {"--p", "0.2", "--absolute-accuracy", "0"}, "absolute accuracy"},
      {"observations", {"--p", "0.2", "--observations", "0"}, "observations"},
      {"observations", {"--p", "0.2", "--observations", "-5"}, "whole number"},
      {"observations", {"--p", "0.2", "--observations", "12.5"}, "whole number"},
      {"observations", with(ok_obs, {"--confidence", "0"}), "--confidence"},
      {"observations", with(ok_obs, {"--confidence", "1"}), "ambiguous"},
      {"observations", with(ok_obs, {"--confidence", "100"}), "--confidence"},
      {"observations", with(ok_obs, {"--confidence", "150%"}), "--confidence"},
      {"observations", with(ok_obs, {"--confidence", "-95"}), "--confidence"},
      {"observations", with(ok_obs, {"--absolute-accuracy", "0.01"}), "give one of"},
      {"observations", {"--p", "0.2"}, "give one of"},
      {"observations", {"--relative-accuracy", "0.05"}, "--p is required"},
      {"observations", with(ok_obs, {"--format", "xml"}), "--format"},
      {"observations", with(ok_obs, {"--precision", "3"}), "unrecognized option '--precision'"},
      {"observations", with(ok_obs, {"0.3"}), "unexpected argument '0.3'"},
      {"observations", {"--p", "--relative-accuracy", "0.05"}, "unexpected argument '0.05'"},
      {"observations", with(ok_obs, {"--confidence"}), "option '--confidence' requires an argument"},
      {"observations", with(ok_obs, {"--confidence="}), "option '--confidence' requires an argument"},
      {"observations",
       {"--p", "0.2", "--relative-accuracy", "5%%"},
       "--relative-accuracy must be a number, not '5%%'"},
      {"observations", {"--p", "20%%", "--relative-accuracy", "5%"}, "--p must be a number, not '20%%'"},
      {"observations", {"--p", "120%", "--relative-accuracy", "5%"}, "p must lie"},
      {"observations", with(ok_obs, {"--z", "2", "--confidence", "90"}),
       "give --confidence or --z, not both"},
      {"observations", with(ok_obs, {"--z", "0"}), "z must be positive"},
      {"observations", with(ok_obs, {"--z", "-2"}), "z must be positive"},
      {"observations", with(ok_obs, {"--z", "two"}), "--z must be a number"},
      {"schedule", {"--start", "8", "--end", "16:00", "--count", "5"}, "--start must be a time"},
      {"schedule", {"--start", "08:00", "--end", "4pm", "--count", "5"}, "--end must be a time"},
      {"schedule", {"--start", "08:60", "--end", "16:00", "--count", "5"}, "--start"},
      {"schedule", {"--start", "25:00", "--end", "26:00", "--count", "5"}, "--start"},
      {"schedule", {"--start", "08:00", "--end", "24:01", "--count", "5"}, "--end"},
      {"schedule", {"--start", "08:00", "--end", "8:0", "--count", "5"}, "--end"},
      {"schedule", {"--start", "08:00", "--end", "08:00", "--count", "5"}, "not after start"},
      {"schedule", {"--start", "08:00", "--end", "16:00"}, "--count is required"},
      {"schedule", {"--end", "16:00", "--count", "5"}, "--start is required"},
      {"schedule", with(ok_day, {"--exclude", "12-13"}), "--exclude must be a range"},
      {"schedule", with(ok_day, {"--exclude", "12:00"}), "--exclude must be a range"},
      {"schedule", with(ok_day, {"--exclude", "07:00-08:30"}), "not within the hours"},
      {"schedule", with(ok_day, {"--exclude", "13:00-12:00"}), "does not end after"},
      {"schedule", with(ok_day, {"--exclude", "08:00-16:00"}), "no working time"},
      {"schedule", {"--start", "08:00", "--end", "08:30", "--count", "31"}, "need 31"},
      {"schedule", with(ok_day, {"--min-gap", "120"}), "120 working minutes apart"},
      {"schedule", with(ok_day, {"--min-gap", "-1"}), "gap"},
      {"schedule", with(ok_day, {"--min-gap", "2.5"}), "whole number"},
      {"schedule", with(ok_day, {"--days", "0"}), "days"},
      {"schedule", with(ok_day, {"--seed", "-1"}), "--seed must be a whole number"},
      {"schedule", with(ok_day, {"--seed", "18446744073709551616"}), "too large"},
      {"schedule", {"--start", "08:00", "--end", "16:00", "--count", "0"}, "count"},
      {"schedule", {"--start", "08:00", "--end", "16:00", "--count", "99999999999"}, "too large"},
      {"schedule", with(ok_day, {"--format", "json"}), "--format"},
      {"schedule", with(ok_day, {"--shift", "2"}), "unrecognized option '--shift'"},
      {"schedule", with(ok_day, {"--exclude"}), "option '--exclude' requires an argument"},
      {"schedule",
       {"--start", "24:00", "--end", "06:00", "--count", "5"},
       "start 24:00 is not a time of day"},
      {"schedule",
       {"--start", "22:00", "--end", "06:00", "--count", "5", "--exclude", "21:00-22:30"},
       "break 21:00-22:30 is not within the hours 22:00-06:00"},
      {"schedule",
       {"--start", "22:00", "--end", "06:00", "--count", "5", "--exclude", "03:00-02:00"},
       "break 03:00-02:00 does not end after it begins"},
      {"schedule", with(ok_day, {"--from", "2026-02-30"}),
       "--from must be a date YYYY-MM-DD, not '2026-02-30'"},
      {"schedule", with(ok_day, {"--from", "6.3.2026"}), "--from must be a date"},
      {"schedule", with(ok_day, {"--weekdays"}), "--weekdays needs --from DATE"},
      {"schedule", with(ok_day, {"--weekdays=1"}), "doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    std::string where;
    for (const std::string& a : c.args) where += a + " ";
    const CommandResult r = run(c.command, c.args);
    const std::string prefix = "statanal " + c.command + ": ";
    EXPECT_EQ(r.status, 2) << where;
    EXPECT_EQ(r.out, "") << where;
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << where << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << where << r.err;
    EXPECT_EQ(r.err.back(), '\n') << where;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << where << r.err;
  }
}

}  // namespace
