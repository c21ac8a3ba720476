#pragma once
// A chart's lines grouped into its elements as the review cuts them: a heading line after
// an earlier heading opens the next element, lines before the first heading belong to the
// first, which that heading names. Each element has the review's sub total, the chart the
// review's total; the letters are the export's (A, B, ..., Z, AA, ...).

#include <string>
#include <vector>

#include "mtm/chart_file.h"
#include "mtm/chart_line.h"

namespace mtm {

struct ChartElement {
  std::string letter;
  std::string heading;        ///< the first heading line's left description, as UTF-8 without trailing blanks
  std::string heading_field;  ///< the same as stored: PC characters at full width (blank when none)
  std::vector<size_t> lines;  ///< indices into the chart's lines, in chart order, the heading lines included
  float sub_total = 0;        ///< the review's SUB TOTAL
};

struct ChartElements {
  std::vector<ChartElement> elements;  ///< none for a chart without lines
  std::vector<LineTime> times;         ///< each line's time, as the review finds it
  float total = 0;                     ///< the review's TOTAL
};

/// The elements of `lines` (chart records 2 to N). Sums and products too large for a
/// single raise error 6, as in the review.
ChartElements chart_elements(const std::vector<ChartLine>& lines);

}  // namespace mtm
