#include "stats/commands/standard_time_command.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "frontend/command_line/json_text.h"
#include "stats/commands/work_sampling_command.h"
#include "stats/standard_time.h"

namespace stats {

namespace {

constexpr frontend::CommandOption kOptions[] = {
    {"total-minutes", 0, "T", "the minutes the study lasted (worked time of the operators observed)"},
    {"units", 0, "U", "the units made in those minutes"},
    {"allowance", 0, "A", "the allowance: 0.15 or 15%, from 0 up to but not including 100%"},
    {"allowance-basis", 0, "normal|total",
     "normal (default): A is a share of normal time, standard = normal * (1 + A); total: A is a share "
     "of the total time, standard = normal / (1 - A)"},
    {"proportion", 0, "P", "one activity: its share of the observations, 0.85 or 85%"},
    {"rating", 0, "R", "one activity: its performance rating, 1.15 or 115%"},
    {"element", 0, "NAME=COUNT@RATING",
     "an activity by its count of observations and its rating (1.15 or 115%); may be given several times"},
    {"observations", 0, "N", "with --element: the number of observations in all"},
    {"format", 0, "text|json", "text (default): a table of the activities; json: one object"},
};

using frontend::ParsedArguments;

std::string required(const ParsedArguments& args, const std::string& name) {
  const std::string value = args.value_or(name, "");
  if (!args.has(name) || value.empty()) throw std::invalid_argument("--" + name + " is required");
  return value;
}

/// A rating, 1.15 or 115%: above 0 and at most 200%. A plain 115 reads as 115 times, which
/// is refused, so a forgotten "%" is caught.
double parse_rating(const std::string& text, const std::string& name) {
  const double rating = parse_share(text, name);
  if (!(rating > 0 && rating <= 2)) {
    throw std::invalid_argument(
        "--" + name + " must be above 0 and at most 2 (200%): write 1.15 or 115%, not '" + text + "'");
  }
  return rating;
}

double parse_allowance(const std::string& text) {
  const double allowance = parse_share(text, "allowance");
  if (!(allowance >= 0 && allowance < 1)) {
    throw std::invalid_argument(
        "--allowance must be from 0 up to but not including 1 (100%): write 0.15 or 15%, not '" + text + "'");
  }
  return allowance;
}

long long parse_count(const std::string& text, const std::string& what) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    throw std::invalid_argument(what + " must be a whole number from 0, not '" + text + "'");
  }
  return value;
}

double parse_positive(const ParsedArguments& args, const std::string& name) {
  const double value = parse_number(required(args, name), name);
  if (!(value > 0)) throw std::invalid_argument("--" + name + " must be above 0");
  return value;
}

SamplingStudy parse_study(const ParsedArguments& args) {
  SamplingStudy study;
  study.total_minutes = parse_positive(args, "total-minutes");
  study.units = parse_positive(args, "units");
  study.allowance = parse_allowance(required(args, "allowance"));
  const std::string basis = args.value_or("allowance-basis", "normal");
  if (basis != "normal" && basis != "total") {
    throw std::invalid_argument("--allowance-basis must be normal or total, not '" + basis + "'");
  }
  study.basis = basis == "total" ? AllowanceBasis::kTotalTime : AllowanceBasis::kNormalTime;
  return study;
}

/// NAME=COUNT@RATING, the count still to be divided by the observations.
struct ElementCount {
  std::string name;
  long long count = 0;
  double rating = 1;
};

ElementCount parse_element(const std::string& text) {
  const size_t equals = text.rfind('=');
  const size_t at = text.rfind('@');
  if (equals == std::string::npos || at == std::string::npos || at < equals || equals == 0) {
    throw std::invalid_argument("--element must be NAME=COUNT@RATING, not '" + text + "'");
  }
  ElementCount element;
  element.name = text.substr(0, equals);
  element.count = parse_count(text.substr(equals + 1, at - equals - 1), "the count of " + element.name);
  element.rating = parse_rating(text.substr(at + 1), "element " + element.name + " rating");
  return element;
}

std::vector<SampledActivity> parse_elements(const ParsedArguments& args) {
  const long long observations = parse_count(required(args, "observations"), "--observations");
  if (observations == 0) throw std::invalid_argument("--observations must be above 0");
  std::vector<SampledActivity> activities;
  std::set<std::string> names;
  long long counted = 0;
  for (const std::string& text : args.all("element")) {
    const ElementCount element = parse_element(text);
    if (!names.insert(element.name).second)
      throw std::invalid_argument("element " + element.name + " given twice");
    counted += element.count;
    if (counted > observations) {
      throw std::invalid_argument("the elements' counts add up to more than the " +
                                  std::to_string(observations) + " observations");
    }
    activities.push_back({element.name,
                          static_cast<double>(element.count) / static_cast<double>(observations),
                          element.rating});
  }
  return activities;
}

std::vector<SampledActivity> parse_activities(const ParsedArguments& args) {
  const bool single = args.has("proportion") || args.has("rating");
  const bool elements = args.has("element") || args.has("observations");
  if (single == elements) {
    throw std::invalid_argument("give either --proportion and --rating, or --element and --observations");
  }
  if (elements) return parse_elements(args);
  const std::string text = required(args, "proportion");
  const double proportion = parse_share(text, "proportion");
  if (!(proportion >= 0 && proportion <= 1)) {
    throw std::invalid_argument("--proportion must be from 0 to 1 (0% to 100%), not '" + text + "'");
  }
  return {{"activity", proportion, parse_rating(required(args, "rating"), "rating")}};
}

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

void print_text(const SamplingStudy& study, const StandardTime& times, std::ostream& out) {
  out << "allowance: " << fixed(study.allowance * 100) << "% of "
      << (study.basis == AllowanceBasis::kNormalTime ? "normal" : "total") << " time\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-16s %10s %14s %14s %14s\n", "activity", "proportion", "observed min",
                "normal min/u", "standard min/u");
  out << line;
  for (const ActivityTime& a : times.activities) {
    std::snprintf(line, sizeof line, "%-16s %10s %14s %14s %14s\n", a.name.c_str(),
                  fixed(a.proportion).c_str(), fixed(a.observed_minutes).c_str(),
                  fixed(a.normal_minutes).c_str(), fixed(a.standard_minutes).c_str());
    out << line;
  }
  std::snprintf(line, sizeof line, "%-16s %10s %14s %14s %14s\n", "total", "", "",
                fixed(times.total_normal_minutes).c_str(), fixed(times.total_standard_minutes).c_str());
  out << line;
}

void print_json(const StandardTime& times, std::ostream& out) {
  out << "{\"elements\":[";
  for (size_t i = 0; i < times.activities.size(); ++i) {
    const ActivityTime& a = times.activities[i];
    out << (i ? "," : "") << "{\"name\":" << frontend::json_string(a.name)
        << ",\"proportion\":" << frontend::json_number(a.proportion)
        << ",\"observed_minutes\":" << frontend::json_number(a.observed_minutes)
        << ",\"normal_minutes\":" << frontend::json_number(a.normal_minutes)
        << ",\"standard_minutes\":" << frontend::json_number(a.standard_minutes) << "}";
  }
  out << "],\"total_normal_minutes\":" << frontend::json_number(times.total_normal_minutes)
      << ",\"total_standard_minutes\":" << frontend::json_number(times.total_standard_minutes) << "}\n";
}

int run_standard_time_command(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  try {
    const ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
    if (!parsed.operands.empty())
      throw std::invalid_argument("unexpected argument '" + parsed.operands[0] + "'");
    const std::string format = parsed.value_or("format", "text");
    if (format != "text" && format != "json") {
      throw std::invalid_argument("--format must be text or json, not '" + format + "'");
    }
    const SamplingStudy study = parse_study(parsed);
    const StandardTime times = standard_time(study, parse_activities(parsed));
    if (format == "json") {
      print_json(times, out);
    } else {
      print_text(study, times, out);
    }
  } catch (const std::invalid_argument& e) {
    throw frontend::UsageError(e.what());
  }
  return frontend::kExitSuccess;
}

}  // namespace

frontend::Command standard_time_command() {
  return {"standard-time",
          "--total-minutes T --units U --allowance A [--allowance-basis normal|total] (--proportion P "
          "--rating R | --element NAME=COUNT@RATING... --observations N) [--format text|json]",
          "The standard time per unit from a work-sampling study: of T minutes in which U units were made, "
          "each activity's share of the observations, rated and with the allowance added.",
          kOptions,
          run_standard_time_command,
          "For each activity, with p its proportion (P, or COUNT / N):\n"
          "    observed minutes = T * p\n"
          "    normal minutes per unit = T * p * R / U\n"
          "    standard minutes per unit = normal * (1 + A)   (--allowance-basis normal)\n"
          "                              = normal / (1 - A)   (--allowance-basis total)\n"
          "and the totals of the activities. Ratings are written 1.15 or 115% (above 0, at most 200%), "
          "the allowance 0.15 or 15%. The text has four decimals; JSON the full values."};
}

}  // namespace stats
