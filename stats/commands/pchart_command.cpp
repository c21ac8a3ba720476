#include "stats/commands/pchart_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "frontend/command_line/json_text.h"
#include "frontend/console/errors.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/pages/page_formats.h"
#include "stats/commands/p_chart_plot_plugin.h"
#include "stats/commands/work_sampling_command.h"
#include "stats/p_chart.h"

namespace stats {

namespace {

using frontend::CommandFailure;
using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"output", 'o', "FILE", "also draw the chart: FILE.pdf, FILE.svg or FILE.png"},
    {"sigma", 0, "K", "the limits' distance from p-bar in standard deviations of p (default 3)"},
    {"revise", 0, "",
     "drop the days outside the limits and recompute, round after round, until no day left is outside"},
    {"format", 0, "text|json", "text (default): a table of the days; json: one object"},
};

enum class Format { kText, kJson };

struct Request {
  std::string input;
  std::optional<std::string> output;
  double sigma = 3;
  bool revise = false;
  Format format = Format::kText;
};

Request parse_request(const std::vector<std::string>& args) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  if (parsed.operands.empty()) throw UsageError("no file of days named (FILE.csv)");
  if (parsed.operands.size() > 1) throw UsageError("unexpected argument '" + parsed.operands[1] + "'");
  Request request;
  request.input = parsed.operands[0];
  if (parsed.has("output")) request.output = parsed.value_or("output", "");
  if (request.output && !frontend::drawing_format_of(*request.output)) {
    throw UsageError("the output file must end in .pdf, .svg or .png");
  }
  if (request.output && std::filesystem::path(*request.output).lexically_normal() ==
                            std::filesystem::path(request.input).lexically_normal()) {
    throw UsageError("the output file is the file of days itself");
  }
  try {
    if (parsed.has("sigma")) request.sigma = parse_number(parsed.value_or("sigma", ""), "sigma");
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
  if (!(request.sigma > 0 && request.sigma <= 10)) throw UsageError("--sigma must be above 0 and at most 10");
  request.revise = parsed.has("revise");
  const std::string format = parsed.value_or("format", "text");
  if (format != "text" && format != "json")
    throw UsageError("--format must be text or json, not '" + format + "'");
  request.format = format == "json" ? Format::kJson : Format::kText;
  return request;
}

// The input file, read through the command's current directory; a failure is the command's.
std::string read_input(frontend::CommandFiles& files, const std::string& name) {
  try {
    const std::unique_ptr<frontend::Disk> disk = files.current_directory();
    frontend::ReadOnlyDisk read_only(*disk);
    const std::optional<std::vector<uint8_t>> bytes = frontend::read_whole_file(read_only, name);
    if (!bytes) frontend::raise_error(frontend::err::kFileNotFound);
    return std::string(bytes->begin(), bytes->end());
  } catch (const frontend::RunError& e) {
    throw CommandFailure(name + ": " + frontend::error_reason(e.code()));
  }
}

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

std::string joined(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
  return text;
}

bool contains(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

std::string verdict(const DayLimits& day, bool dropped) {
  std::string text = day.p > day.ucl ? "above UCL" : day.p < day.lcl ? "below LCL" : "";
  if (dropped) text += text.empty() ? "dropped" : ", dropped";
  return text;
}

void print_text(const RevisedPChart& result, const Request& request, std::ostream& out) {
  for (size_t i = 0; i < result.revisions.size(); ++i) {
    const Revision& r = result.revisions[i];
    out << "revision " << i + 1 << ": p-bar " << fixed(r.p_bar) << ", dropped " << joined(r.dropped) << "\n";
  }
  const PChart& chart = result.chart;
  char sigma[32];
  std::snprintf(sigma, sizeof sigma, "%g", chart.sigma);
  out << "p-bar: " << fixed(chart.p_bar) << "\n"
      << "limits: " << sigma << " sigma\n";
  if (request.revise)
    out << "dropped: " << (result.dropped.empty() ? "none" : joined(result.dropped)) << "\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-12s %8s %8s %8s %8s\n", "day", "n", "p", "LCL", "UCL");
  out << line;
  for (const DayLimits& day : chart.days) {
    std::snprintf(line, sizeof line, "%-12s %8lld %8s %8s %8s", day.label.c_str(), day.n,
                  fixed(day.p).c_str(), fixed(day.lcl).c_str(), fixed(day.ucl).c_str());
    const std::string note = verdict(day, contains(result.dropped, day.label));
    out << line << (note.empty() ? "" : "  " + note) << "\n";
  }
}

std::string json_labels(const std::vector<std::string>& labels) {
  std::string json = "[";
  for (const std::string& label : labels) json += (json.size() > 1 ? "," : "") + frontend::json_string(label);
  return json + "]";
}

void print_json(const RevisedPChart& result, const Request& request, std::ostream& out) {
  const PChart& chart = result.chart;
  out << "{\"p_bar\":" << frontend::json_number(chart.p_bar)
      << ",\"sigma\":" << frontend::json_number(chart.sigma) << ",\"days\":[";
  for (size_t i = 0; i < chart.days.size(); ++i) {
    const DayLimits& day = chart.days[i];
    out << (i ? "," : "") << "{\"day\":" << frontend::json_string(day.label) << ",\"n\":" << day.n
        << ",\"p\":" << frontend::json_number(day.p) << ",\"ucl\":" << frontend::json_number(day.ucl)
        << ",\"lcl\":" << frontend::json_number(day.lcl) << ",\"out\":" << (day.out ? "true" : "false");
    if (request.revise) out << ",\"dropped\":" << (contains(result.dropped, day.label) ? "true" : "false");
    out << "}";
  }
  out << "]";
  if (request.revise) {
    out << ",\"dropped\":" << json_labels(result.dropped) << ",\"revisions\":[";
    for (size_t i = 0; i < result.revisions.size(); ++i) {
      const Revision& r = result.revisions[i];
      out << (i ? "," : "") << "{\"p_bar\":" << frontend::json_number(r.p_bar)
          << ",\"dropped\":" << json_labels(r.dropped) << "}";
    }
    out << "]";
  }
  out << "}\n";
}

void write_picture(const RevisedPChart& result, const Request& request, frontend::CommandFiles& files) {
  PlotLabels labels;
  labels.title = "p-chart of " + std::filesystem::path(request.input).filename().string();
  if (!result.dropped.empty()) labels.title += " (revised)";
  labels.dropped = result.dropped;
  std::string bytes;
  try {
    bytes = p_chart_plot_plugin().plot_p_chart(result.chart, labels,
                                               *frontend::drawing_format_of(*request.output));
  } catch (const PlotError& e) {
    throw CommandFailure(*request.output + ": " + e.what());
  }
  files.write_whole(*request.output, bytes);
}

}  // namespace

frontend::Command pchart_command(frontend::CommandFunction run) {
  return {"pchart",
          "FILE.csv [-o FILE.pdf|FILE.svg|FILE.png] [--sigma K] [--revise] [--format text|json]",
          "The p-chart of a work-sampling study: the proportion of each day's (or round's) observations "
          "on the activity against control limits around the proportion of all of them.",
          kOptions,
          run,
          "FILE is CSV with a header naming the columns observations and occurrences (in any order) and "
          "optionally day (the days' labels; without it they are numbered 1, 2, ...), then one row per "
          "day. A day with no observations, a negative count or more occurrences than observations is "
          "refused with the line it is on.\n"
          "    p-bar = sum of occurrences / sum of observations\n"
          "    UCL = p-bar + K * sqrt(p-bar * (1 - p-bar) / n),  LCL = max(0, p-bar - K * sqrt(...))\n"
          "with each day's own n. A day above the UCL or below the LCL is outside. With --revise the "
          "days outside are dropped and p-bar found again from the rest, until none is outside (a round "
          "that would drop every day left is not made); the rounds and the days dropped are shown, and "
          "every day against the final limits.\n"
          "The text and JSON go to standard output; with -o the chart is drawn as well (PLplot): a "
          "landscape US Letter PDF or SVG, or a PNG of 1584x1224 pixels, written whole or not at all."};
}

int run_pchart_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       std::ostream& out) {
  const Request request = parse_request(args);
  const std::string csv = read_input(files, request.input);
  std::vector<DayCount> days;
  try {
    days = parse_day_counts(csv);
  } catch (const DayDataError& e) {
    throw CommandFailure(request.input + ": " + e.what());
  }
  RevisedPChart result;
  if (request.revise) {
    result = revised_p_chart(days, request.sigma);
  } else {
    result.chart = p_chart(days, request.sigma);
  }
  if (request.output) write_picture(result, request, files);
  if (request.format == Format::kJson) {
    print_json(result, request, out);
  } else {
    print_text(result, request, out);
  }
  return frontend::kExitSuccess;
}

}  // namespace stats
