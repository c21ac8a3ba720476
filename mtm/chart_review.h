#pragma once
// Element analysis chart review and printout: main-menu choice 4, and the full review that
// chart entry shows on request. Each chart line's TMU is adjusted for frequency, the
// limiting motion marked, and the chart cut into element segments with sub totals, screen
// pages and printer pages, ending with the total in TMU, hours, minutes and seconds.

#include <array>
#include <string>

#include "frontend/console/errors.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/session.h"

namespace mtm {

/// Main-menu choice 4: opens the existing chart, asks for a printout, shows (and prints)
/// the chart, and offers to show it again. Returns to the main menu.
Next run_chart_review(MtmSession& session);

/// The full review of chart entry: records 2 to n of the open chart, on the screen only,
/// ending with the pause prompt. The files stay open.
void run_full_review(MtmSession& session, ChartFiles& chart, long n);

/// The error locations of the chart review: the numbers the error trap shows.
#define DESK_CHART_REVIEW_LOCATIONS(X) \
  X(kOpenForReview, 3001)              \
  X(kPrintTitle, 3002)                 \
  X(kCloseAfterReview, 3003)           \
  X(kReadHeader, 3010)                 \
  X(kShowHeader, 3011)                 \
  X(kReadLine, 3020)                   \
  X(kLineTime, 3021)                   \
  X(kShowLine, 3022)                   \
  X(kPrintLine, 3023)                  \
  X(kAddToSubTotal, 3024)              \
  X(kPrintPageEnd, 3025)               \
  X(kShowSegmentEnd, 3030)             \
  X(kPrintSegmentEnd, 3031)            \
  X(kShowScreenPageEnd, 3040)          \
  X(kAddUpTotal, 3050)                 \
  X(kPrintTotals, 3051)                \
  X(kShowTotals, 3052)
DESK_LOCATIONS(ChartReviewLocation, kChartReviewLocations, DESK_CHART_REVIEW_LOCATIONS)

}  // namespace mtm
