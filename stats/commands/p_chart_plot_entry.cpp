// The entry of the plugin p-chart-plot.so: the table of the drawing functions it carries.
#include "stats/commands/p_chart_plot_plugin.h"

extern "C" const frontend::PluginStamp* mtmstat_p_chart_plot_plugin() {
  static const stats::PChartPlotPlugin table{{frontend::kPluginBuild, sizeof(stats::PChartPlotPlugin)},
                                             &stats::plot_p_chart};
  return &table;
}
