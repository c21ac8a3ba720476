/*
 * Turns one stored element record into the figures of a summary row and keeps the running total
 * over those rows. Products are worked out in extended precision and rounded to single when
 * stored. The stored count is turned into the last record to read.
 */
#include "mtm/summary_figures.h"

#include <cmath>

#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "mtm/chart_totals.h"

namespace mtm {

using frontend::Extended;
using frontend::store_single;

namespace {
// The largest summary count a summarization writes: 998 elements and one.
constexpr float kMaxSummaryCount = 999;
}  // namespace

// For example, 500 TMU with 15 percent and 0.5 occurrences give 0.005 leveled, 0.00575 with
// allowance and 0.002875 in total.
SummaryFigures summary_figures(const ElementSummary& e) {
  const Extended t = e.tmu_total;
  const Extended p = e.allowance;
  const Extended oc = e.occurrences_per_cycle;
  const Extended hours_per_tmu = kHoursPerTmu;
  SummaryFigures f;
  f.tmu_required = e.tmu_total;
  f.leveled_time = store_single(hours_per_tmu * t);
  f.allowance = e.allowance;
  f.time_plus_allowance = store_single((p / 100 + 1) * (hours_per_tmu * t));
  f.occurrences_per_cycle = e.occurrences_per_cycle;
  // Worked out again from the TMU, so the rounding of the stored figures above does not carry
  // over.
  f.total_time_required = store_single(oc * ((p / 100 + 1) * (hours_per_tmu * t)));
  return f;
}

float add_to_grand_total(float grand_total, float total_time_required) {
  return store_single(static_cast<Extended>(grand_total) + total_time_required);
}

long summary_rows(float count) {
  if (count > kMaxSummaryCount) frontend::raise_error(frontend::err::kOverflow);
  const double last = static_cast<double>(count) - 1;
  // The negated test also catches a count that is not a number. A count of 4 gives 3 rows, 3.5
  // gives 2.
  if (!(last >= 1)) return 0;
  return static_cast<long>(std::floor(last));
}

}  // namespace mtm
