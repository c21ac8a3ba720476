#include "stats/commands/p_chart_plot_plugin.h"

namespace stats {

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
