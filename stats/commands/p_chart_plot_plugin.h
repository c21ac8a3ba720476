#pragma once
// The p-chart picture as a plugin (p-chart-plot.so): PLplot, cairo and the libraries under
// them are loaded when pchart first draws, never for its text or JSON or other commands.

#include "frontend/plugins/plugin_library.h"
#include "stats/commands/p_chart_plot.h"

namespace stats {

/// The functions of p_chart_plot the plugin carries.
struct PChartPlotPlugin : frontend::PluginStamp {
  decltype(&stats::plot_p_chart) plot_p_chart;
};

/// The plugin, loaded on the first call. Throws PlotError when it cannot be loaded.
const PChartPlotPlugin& p_chart_plot_plugin();

}  // namespace stats

/// The plugin's entry (defined in the plugin only).
extern "C" const frontend::PluginStamp* mtmstat_p_chart_plot_plugin();
