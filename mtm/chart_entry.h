#pragma once
// Element analysis chart entry: main-menu choice 3. The opening screen leads to editing an
// existing chart or to a new chart: header, then chart lines one by one, each shown above
// the next as it was typed, with the full review on request.

#include <array>

#include "frontend/console/errors.h"
#include "mtm/session.h"

namespace mtm {

/// Main-menu choice 3 (also reached from the summarization when no chart was made yet).
/// Returns to the main menu, or to the project-name prompt when the operator stops.
Next run_chart_entry(MtmSession& session);

/// The error locations of the chart entry: the numbers the error trap shows.
#define DESK_CHART_ENTRY_LOCATIONS(X) \
  X(kShowOpeningScreen, 2001)         \
  X(kOpenChartFile, 2002)             \
  X(kAskHeader, 2010)                 \
  X(kEmptyTheCount, 2013)             \
  X(kWriteHeader, 2011)               \
  X(kStoreHeaderCount, 2012)          \
  X(kShowPrecedingLine, 2020)         \
  X(kAskLine, 2021)                   \
  X(kStoreLine, 2030)                 \
  X(kWriteLine, 2031)                 \
  X(kStoreLineCount, 2032)            \
  X(kAskMoreInput, 2033)              \
  X(kCloseChart, 2040)
DESK_LOCATIONS(ChartEntryLocation, kChartEntryLocations, DESK_CHART_ENTRY_LOCATIONS)

}  // namespace mtm
