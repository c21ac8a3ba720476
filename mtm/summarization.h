#pragma once
// Element summarization (entry 2 of the observation sub-menu): the chart is divided into
// elements at its element heading lines, each element's governing TMU is totalled, and the
// operator gives the allowance once and the occurrences per cycle of each element.

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/observation_files.h"
#include "mtm/session.h"

namespace mtm {

/// The pass over chart records 2 to N. A heading line opens an element named by its left
/// description; a motion line adds its governing TMU to the open element (lines before the
/// first heading belong to none). A heading that is the last chart line opens an element
/// only when no motion line came since the last element was opened (or since the start).
class ElementPass {
 public:
  /// `last` is N, the last chart record in use; `allowance` the percentage as typed.
  ElementPass(long last, float allowance);
  /// Takes chart record `r` (2 to N, in order). True when the line opened an element, whose
  /// occurrences per cycle are to be asked now (`elements().back()`).
  bool take(long r, const ChartLine& line);
  std::vector<ElementSummary>& elements() { return elements_; }

 private:
  long last_;
  float allowance_;
  float running_tmu_ = 0;
  bool motion_since_opening_ = false;
  std::vector<ElementSummary> elements_;
};

/// Runs the summarization; the observation and element summary files are open. Answering
/// "N" to the first question goes to chart entry instead. The element summary file and the
/// count file are replaced only when the whole chart has been gone through.
Next run_summarization(MtmSession& session);

/// The error locations of the summarization: the numbers the error trap shows.
#define DESK_SUMMARIZATION_LOCATIONS(X) \
  X(kAskChartRun, 6000)                 \
  X(kOpenChartCount, 6001)              \
  X(kReadChartCount, 6002)              \
  X(kOpenChartToSummarize, 6003)        \
  X(kReadChartLine, 6004)               \
  X(kTakeLine, 6005)                    \
  X(kAskOccurrences, 6006)              \
  X(kOccurrencesPerCycle, 6007)         \
  X(kCloseChartFile, 6008)              \
  X(kStoreSummary, 6009)
DESK_LOCATIONS(SummarizationLocation, kSummarizationLocations, DESK_SUMMARIZATION_LOCATIONS)

}  // namespace mtm
