#pragma once
// The figures of the summary sheet, derived from the element summary records: the TMU
// required, the leveled time, the allowance, the time plus allowance, the occurrences per
// cycle and the total time required of each element, and their grand total. The sheet on
// the screen and paper and the command-line export both take them from here.

#include <cstdint>

#include "mtm/observation_files.h"

namespace mtm {

/// The figures of one element of the summary sheet, each evaluated in extended precision
/// from the stored values (1 TMU = 0.00001 hour) and kept as a single.
struct SummaryFigures {
  float tmu_required = 0;
  float leveled_time = 0;  ///< hours
  int16_t allowance = 0;   ///< percent
  float time_plus_allowance = 0;
  float occurrences_per_cycle = 0;
  float total_time_required = 0;  ///< hours per cycle
};

SummaryFigures summary_figures(const ElementSummary& element);

/// The grand total after adding one element's total time required, rounded to single.
float add_to_grand_total(float grand_total, float total_time_required);

/// The number of element rows of the sheet for the number read from the summary count file
/// (K + 1 for K elements): records 1 to count - 1, none for a count below 2 or not a number.
/// A count above 999 (more elements than a chart can hold: a foreign file) raises error 6.
long summary_rows(float count);

}  // namespace mtm
