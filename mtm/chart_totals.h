#pragma once
// The sums of a chart review: each line's TMU goes into the open segment's sub total; a
// heading line after an earlier heading line closes the segment and carries its sub total
// into the chart total; the last segment is added at the end. The chart total is then
// converted to hours, minutes and seconds. The review's screen and printout and the
// command-line export both count with this one class.

#include "frontend/console/arith.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"

namespace mtm {

/// 1 TMU = 0.00001 hour = 0.0006 minute = 0.036 second, held as doubles.
inline constexpr double kHoursPerTmu = 0.00001;
inline constexpr double kMinutesPerTmu = 0.0006;
inline constexpr double kSecondsPerTmu = 0.036;

class ChartTotals {
 public:
  /// Whether `line` closes the open segment before it is counted: a heading line when an
  /// earlier heading line has been counted (the first heading closes nothing).
  bool closes_segment(const ChartLine& line) const { return is_heading(line) && headings_ > 0; }
  /// Adds the sub total to the chart total, starts a new segment; returns the closed sub
  /// total. Sums are singles (error 6 on overflow).
  float close_segment();
  /// Adds a line's TMU (as mtm::line_time gives it) to the open segment's sub total.
  void add_line(const ChartLine& line, float tmu);
  /// After the last line: the open segment's sub total goes into the chart total too (the
  /// sub total stays as it is, for the last SUB TOTAL line).
  void finish();

  float sub_total() const { return sub_total_; }
  float total() const { return total_; }

 private:
  int headings_ = 0;
  float sub_total_ = 0;
  float total_ = 0;
};

/// The chart total in hours, minutes and seconds, each formed in extended precision from
/// the single total and not rounded. `shown` is false when the hours exceed 999: the
/// review then leaves the conversion lines out.
struct TotalConversions {
  frontend::Extended hours = 0;
  frontend::Extended minutes = 0;
  frontend::Extended seconds = 0;
  bool shown = false;
};

TotalConversions total_conversions(float total);

}  // namespace mtm
