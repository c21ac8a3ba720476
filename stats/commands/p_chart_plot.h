#pragma once
// The picture of a p-chart, drawn with PLplot on a cairo surface: each day's proportion as
// a point on a line, the centre line p̄, the control limits as steps (each day's limits
// for its own number of observations), the days outside marked by a shape of their own and
// the days a revision dropped left open; title, axes, ticks and a legend. Shapes and line
// styles tell the series apart, so the chart reads in grey as in colour.

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/pages/drawn_sheets.h"
#include "stats/p_chart.h"

namespace stats {

/// The picture's formats are the drawings' (chosen by the output's name with
/// frontend::drawing_format_of).
using PlotFormat = frontend::DrawingFormat;

/// A picture that could not be made; the message says why.
class PlotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the picture shows besides the chart.
struct PlotLabels {
  std::string title;                 ///< above the chart
  std::vector<std::string> dropped;  ///< days drawn open (left out of p̄ by a revision)
};

/// The bytes of the chart as a one-page landscape US Letter PDF, an SVG of the same size,
/// or a PNG of 1584 by 1224 pixels. Throws PlotError.
std::string plot_p_chart(const PChart& chart, const PlotLabels& labels, PlotFormat format);

}  // namespace stats
