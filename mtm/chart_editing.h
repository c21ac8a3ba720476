#pragma once
// Element analysis chart editing, reached from the opening screen of chart entry: retype
// any field of the header or of a chart line (chosen by record number or by browsing), and
// append chart lines after the last one.

#include <array>

#include "frontend/console/errors.h"
#include "mtm/session.h"

namespace mtm {

/// Opens the existing chart below the opening screen and runs the header menu, the
/// record-number screen, the line menu and the adding of lines. Returns to the main menu.
Next run_chart_editing(MtmSession& session);

/// The error locations of the chart editing: the numbers the error trap shows.
#define DESK_CHART_EDITING_LOCATIONS(X) \
  X(kOpenForEditing, 4001)              \
  X(kReadHeaderToEdit, 4010)            \
  X(kChooseHeaderField, 4011)           \
  X(kWriteEditedHeader, 4012)           \
  X(kAskRecordNumber, 4020)             \
  X(kReadLineToEdit, 4030)              \
  X(kChooseLineField, 4031)             \
  X(kRetypeLineField, 4032)             \
  X(kWriteEditedLine, 4033)             \
  X(kReadLineBeforeAdded, 4040)         \
  X(kAskAddedLine, 4041)                \
  X(kStoreAddedLine, 4042)              \
  X(kWriteAddedLine, 4043)              \
  X(kStoreAddedCount, 4044)             \
  X(kAskMoreAdded, 4045)                \
  X(kAskSpecificRecord, 4050)           \
  X(kCloseAfterEditing, 4060)
DESK_LOCATIONS(ChartEditingLocation, kChartEditingLocations, DESK_CHART_EDITING_LOCATIONS)

}  // namespace mtm
