#include "mtm/chart_elements.h"

#include "mtm/chart_totals.h"
#include "mtm/project_export.h"

namespace mtm {

ChartElements chart_elements(const std::vector<ChartLine>& lines) {
  ChartElements chart;
  ChartTotals totals;
  std::vector<bool> named;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ChartLine& line = lines[i];
    const LineTime time = line_time(line);
    if (chart.elements.empty()) {
      chart.elements.push_back({element_letter(0), "", "", {}, 0});
      named.push_back(false);
    }
    if (totals.closes_segment(line)) {
      chart.elements.back().sub_total = totals.close_segment();
      chart.elements.push_back({element_letter(chart.elements.size()), "", "", {}, 0});
      named.push_back(false);
    }
    if (is_heading(line) && !named.back()) {
      chart.elements.back().heading = stored_text(line.left_description);
      chart.elements.back().heading_field = line.left_description;
      named.back() = true;
    }
    totals.add_line(line, time.tmu);
    chart.elements.back().lines.push_back(i);
    chart.times.push_back(time);
  }
  if (!chart.elements.empty()) chart.elements.back().sub_total = totals.sub_total();
  totals.finish();
  chart.total = totals.total();
  return chart;
}

}  // namespace mtm
