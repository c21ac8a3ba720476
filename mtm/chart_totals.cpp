#include "mtm/chart_totals.h"

namespace mtm {

using frontend::Extended;
using frontend::store_single;

float ChartTotals::close_segment() {
  const float closed = sub_total_;
  total_ = store_single(static_cast<Extended>(total_) + sub_total_);
  sub_total_ = 0;
  return closed;
}

void ChartTotals::add_line(const ChartLine& line, float tmu) {
  sub_total_ = store_single(static_cast<Extended>(sub_total_) + tmu);
  if (is_heading(line)) ++headings_;
}

void ChartTotals::finish() {
  total_ = store_single(static_cast<Extended>(total_) + sub_total_);
}

TotalConversions total_conversions(float total) {
  TotalConversions c;
  c.hours = static_cast<Extended>(total) * kHoursPerTmu;
  c.minutes = static_cast<Extended>(total) * kMinutesPerTmu;
  c.seconds = static_cast<Extended>(total) * kSecondsPerTmu;
  c.shown = c.hours <= 999;
  return c;
}

}  // namespace mtm
