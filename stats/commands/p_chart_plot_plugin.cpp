#include "stats/commands/p_chart_plot_plugin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace stats {

// The format is chosen before anything is drawn, so it lives on the program's side.
std::optional<PlotFormat> plot_format_of(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(path.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "pdf") return PlotFormat::kPdf;
  if (extension == "svg") return PlotFormat::kSvg;
  if (extension == "png") return PlotFormat::kPng;
  return std::nullopt;
}

const PChartPlotPlugin& p_chart_plot_plugin() {
  static const PChartPlotPlugin& plugin = []() -> const PChartPlotPlugin& {
    try {
      return frontend::load_plugin_table<PChartPlotPlugin>("p-chart-plot", "mtmstat_p_chart_plot_plugin");
    } catch (const frontend::PluginError& error) {
      throw PlotError(error.what());
    }
  }();
  return plugin;
}

}  // namespace stats
