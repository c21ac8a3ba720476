#include "stats/p_chart.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace stats {

namespace {

/// The fields of one CSV record on one line: commas separate them, a field in double
/// quotes may hold commas and doubled quotes; blanks around a field are dropped.
std::vector<std::string> split_record(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields) {
    const size_t begin = field.find_first_not_of(" \t");
    const size_t end = field.find_last_not_of(" \t");
    field = begin == std::string::npos ? "" : field.substr(begin, end - begin + 1);
  }
  return fields;
}

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// The lines of a text with their numbers (from 1), CR LF or LF, a leading UTF-8 BOM left out.
std::vector<std::pair<size_t, std::string_view>> numbered_lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::pair<size_t, std::string_view>> lines;
  size_t number = 1;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(number++, line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

struct Columns {
  size_t observations = 0;
  size_t occurrences = 0;
  std::optional<size_t> day;
};

Columns find_columns(const std::vector<std::string>& header) {
  const auto find = [&](std::string_view name) -> std::optional<size_t> {
    for (size_t i = 0; i < header.size(); ++i) {
      if (lower_case(header[i]) == name) return i;
    }
    return std::nullopt;
  };
  Columns columns;
  for (const std::string_view name : {"observations", "occurrences"}) {
    const std::optional<size_t> at = find(name);
    if (!at) throw DayDataError("line 1: no column '" + std::string(name) + "' in the header");
    (name == "observations" ? columns.observations : columns.occurrences) = *at;
  }
  columns.day = find("day");
  return columns;
}

constexpr long long kLargestCount = 1'000'000'000'000;

long long parse_count(const std::string& text, std::string_view column, const std::string& where) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > kLargestCount) {
    throw DayDataError(where + ": " + std::string(column) + " must be a whole number, not '" + text + "'");
  }
  if (value < 0) throw DayDataError(where + ": " + std::string(column) + " " + text + " is negative");
  return value;
}

void check_day(const DayCount& day, const std::string& where) {
  if (day.observations == 0) throw DayDataError(where + ": no observations (n = 0)");
  if (day.occurrences > day.observations) {
    throw DayDataError(where + ": " + std::to_string(day.occurrences) + " occurrences exceed " +
                       std::to_string(day.observations) + " observations");
  }
}

DayLimits day_limits(const DayCount& day, double p_bar, double sigma) {
  DayLimits limits;
  limits.label = day.label;
  limits.n = day.observations;
  limits.p = static_cast<double>(day.occurrences) / static_cast<double>(day.observations);
  const double spread = sigma * std::sqrt(p_bar * (1 - p_bar) / static_cast<double>(day.observations));
  limits.ucl = p_bar + spread;
  limits.lcl = std::max(0.0, p_bar - spread);
  limits.out = limits.p > limits.ucl || limits.p < limits.lcl;
  return limits;
}

double pooled_proportion(std::span<const DayCount> days) {
  double observations = 0;
  double occurrences = 0;
  for (const DayCount& day : days) {
    observations += static_cast<double>(day.observations);
    occurrences += static_cast<double>(day.occurrences);
  }
  return occurrences / observations;
}

}  // namespace

std::vector<DayCount> parse_day_counts(std::string_view csv) {
  const auto lines = numbered_lines(csv);
  auto line = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return !l.second.empty(); });
  if (line == lines.end()) throw DayDataError("line 1: no header (the file is empty)");
  const Columns columns = find_columns(split_record(line->second));
  std::vector<DayCount> days;
  for (++line; line != lines.end(); ++line) {
    if (line->second.find_first_not_of(" \t,") == std::string_view::npos) continue;
    const std::vector<std::string> fields = split_record(line->second);
    DayCount day;
    day.label = columns.day && *columns.day < fields.size() ? fields[*columns.day] : "";
    if (day.label.empty()) day.label = std::to_string(days.size() + 1);
    const std::string where = "line " + std::to_string(line->first) + " (day " + day.label + ")";
    const auto field = [&](size_t at, std::string_view column) {
      if (at >= fields.size()) throw DayDataError(where + ": no " + std::string(column) + " field");
      return parse_count(fields[at], column, where);
    };
    day.observations = field(columns.observations, "observations");
    day.occurrences = field(columns.occurrences, "occurrences");
    check_day(day, where);
    days.push_back(std::move(day));
  }
  if (days.empty())
    throw DayDataError("line " + std::to_string(lines.size() + 1) + ": no day after the header");
  return days;
}

PChart p_chart_at(std::span<const DayCount> days, double p_bar, double sigma) {
  PChart chart{p_bar, sigma, {}};
  for (const DayCount& day : days) chart.days.push_back(day_limits(day, p_bar, sigma));
  return chart;
}

PChart p_chart(std::span<const DayCount> days, double sigma) {
  return p_chart_at(days, pooled_proportion(days), sigma);
}

RevisedPChart revised_p_chart(std::span<const DayCount> days, double sigma) {
  RevisedPChart revised;
  std::vector<DayCount> kept(days.begin(), days.end());
  for (;;) {
    const PChart round = p_chart(kept, sigma);
    std::vector<DayCount> inside;
    Revision revision{round.p_bar, {}};
    for (size_t i = 0; i < kept.size(); ++i) {
      if (round.days[i].out) {
        revision.dropped.push_back(kept[i].label);
      } else {
        inside.push_back(kept[i]);
      }
    }
    if (revision.dropped.empty() || inside.empty()) {
      revised.chart = p_chart_at(days, round.p_bar, sigma);
      return revised;
    }
    revised.dropped.insert(revised.dropped.end(), revision.dropped.begin(), revision.dropped.end());
    revised.revisions.push_back(std::move(revision));
    kept = std::move(inside);
  }
}

}  // namespace stats
