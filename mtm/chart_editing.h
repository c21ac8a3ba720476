#pragma once
// Element analysis chart editing, reached from the opening screen of chart entry: retype
// any field of the header or of a chart line (chosen by record number or by browsing), and
// append chart lines after the last one.

#include <array>

#include "mtm/session.h"

namespace mtm {

/// Opens the existing chart below the opening screen and runs the header menu, the
/// record-number screen, the line menu and the adding of lines. Returns to the main menu.
Next run_chart_editing(MtmSession& session);

/// The error locations of the chart editing: the numbers the error trap shows.
enum class ChartEditingLocation : int {
  kOpenForEditing = 4001,
  kReadHeaderToEdit = 4010,
  kChooseHeaderField = 4011,
  kWriteEditedHeader = 4012,
  kAskRecordNumber = 4020,
  kReadLineToEdit = 4030,
  kChooseLineField = 4031,
  kRetypeLineField = 4032,
  kWriteEditedLine = 4033,
  kReadLineBeforeAdded = 4040,
  kAskAddedLine = 4041,
  kStoreAddedLine = 4042,
  kWriteAddedLine = 4043,
  kStoreAddedCount = 4044,
  kAskMoreAdded = 4045,
  kAskSpecificRecord = 4050,
  kCloseAfterEditing = 4060,
};
inline constexpr auto kChartEditingLocations = [] {
  using enum ChartEditingLocation;
  return std::array{kOpenForEditing,   kReadHeaderToEdit,    kChooseHeaderField, kWriteEditedHeader,
                    kAskRecordNumber,  kReadLineToEdit,      kChooseLineField,   kRetypeLineField,
                    kWriteEditedLine,  kReadLineBeforeAdded, kAskAddedLine,      kStoreAddedLine,
                    kWriteAddedLine,   kStoreAddedCount,     kAskMoreAdded,      kAskSpecificRecord,
                    kCloseAfterEditing};
}();

}  // namespace mtm
