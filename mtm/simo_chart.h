#pragma once
// The simultaneous-motion chart of a project laid out on sheets, as plain positions for a
// drawing: per element, both hands on a common vertical TMU scale that starts at 0 where
// the element starts, the left hand's motions left of it, the right hand's right. Each
// motion is a bar as long as the TMU the review counts for it (line_time: TMU x frequency
// on a line where both hands have a TMU, the stored TMU on a one-handed line), labelled
// with its symbol and description; the hand that limits the line is filled, the other
// outlined, and the time a hand waits within a line is a hatched idle bar after its
// motion. The scale carries ticks, each line's TMU and the element's sub total. Elements
// flow over as many sheets as they need, broken between lines only, so no bar is cut;
// every sheet has the title block.

#include <string>
#include <vector>

#include "frontend/pages/paper_size.h"
#include "mtm/chart_elements.h"
#include "mtm/chart_file.h"

namespace mtm {

/// Filled (the hand that limits its line, or the one hand of a one-handed line), outlined
/// (the other hand's motion), hatched (a hand waiting within its line).
enum class BarKind { kLimiting, kOther, kIdle };

struct SimoBar {
  Hand hand;
  BarKind kind;
  long record;    ///< the chart record of the line
  float tmu;      ///< the TMU the bar stands for
  double top;     ///< points from the top of the sheet
  double height;  ///< tmu x points_per_tmu
};

/// A motion's symbol and description beside its bar: at the bar's middle, or pushed down
/// below the label before it (a leader then joins it to the bar).
struct SimoLabel {
  Hand hand;
  std::string text;
  double baseline;
  double bar_middle;
};

/// A mark on the scale: a tick with the TMU since the element's start (left of the axis),
/// a line's TMU (right of the axis, at the line's middle or pushed down as a label is), or
/// the element's sub total (under its end).
struct ScaleMark {
  enum class Kind { kTick, kLineTmu, kSubTotal };
  Kind kind;
  double y;  ///< where it points to
  double baseline;
  std::string text;
};

/// An element's heading band across the sheet; on a sheet it continues onto, "(continued)".
struct ElementBand {
  double top;
  std::string title;
};

struct SimoPage {
  std::vector<ElementBand> bands;
  std::vector<SimoBar> bars;
  std::vector<SimoLabel> labels;
  std::vector<ScaleMark> marks;
};

/// The title block's fields, as UTF-8 without trailing blanks.
struct SimoTitle {
  std::string project, part_names, part_number, operation, department, analyst, date;
};

/// Where things stand across a sheet and down it, in points.
struct SimoGeometry {
  frontend::SheetSize sheet;
  double margin;
  double body_top;  ///< below the title block and the column heads
  double body_bottom;
  double axis_x;
  double left_bar_x, right_bar_x, bar_width;
  double left_label_right, right_label_left;
  double band_height, sub_total_height, label_height;
};

struct SimoChart {
  SimoTitle title;
  SimoGeometry geometry;
  double points_per_tmu;
  std::vector<SimoPage> pages;  ///< at least one
};

/// The title block's fields from the chart header.
SimoTitle simo_title(const std::string& project, const ChartHeader& header);

/// The layout of `lines` (chart records 2 to N) on sheets of `sheet`. The scale is 3 points
/// to the TMU, less where the longest line would not fit a sheet. Raises error 6 where the
/// review does (a product or sum too large for a single).
SimoChart simo_chart(const SimoTitle& title, const std::vector<ChartLine>& lines, frontend::SheetSize sheet);

/// The text of a TMU figure on the chart: one decimal ("12.9").
std::string tmu_text(float tmu);

}  // namespace mtm
