#pragma once
// The eight fields of a chart line in the order the operator meets them: typed, shown as
// the preceding line, listed in the line menu of the editing, retyped.

#include <iterator>
#include <string_view>

#include "frontend/console/console.h"
#include "frontend/files/files.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/session.h"

namespace mtm {

enum class FieldKind { kText, kFrequency, kTmu };

struct ChartLineField {
  std::string_view label;   ///< before the value on the preceding line and in the line menu
  std::string_view prompt;  ///< empty for the frequencies: their prompts differ by dialogue
  int record_field;         ///< the field's number in the record layout
  FieldKind kind;
  std::string TypedChartLine::*text = nullptr;  ///< for kText
  float TypedChartLine::*number = nullptr;      ///< for kFrequency and kTmu
};

inline constexpr ChartLineField kChartLineFields[] = {
    {"L.H. DESCR:", "ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.): ", 7, FieldKind::kText,
     &TypedChartLine::left_description},
    {"L.H.FREQ:", "", 8, FieldKind::kFrequency, nullptr, &TypedChartLine::left_frequency},
    {"L.H.MOTION:", "ENTER THE LEFT HAND MOTION SYMBOL: ", 9, FieldKind::kText, &TypedChartLine::left_motion},
    {"L.H.TMU:", "ENTER THE LEFT HAND TMU VALUE FOR FREQUENCY OF 1: ", 10, FieldKind::kTmu, nullptr,
     &TypedChartLine::left_tmu},
    {"R.H.TMU", "ENTER THE RIGHT HAND TMU VALUE FOR FREQUENCY OF 1: ", 11, FieldKind::kTmu, nullptr,
     &TypedChartLine::right_tmu},
    {"R.H.MOTION", "ENTER THE RIGHT HAND MOTION SYMBOL:  ", 14, FieldKind::kText,
     &TypedChartLine::right_motion},
    {"R.H.FREQ:", "", 13, FieldKind::kFrequency, nullptr, &TypedChartLine::right_frequency},
    {"R.H.DESCR:", "ENTER RIGHT HAND DESCRIPTION (UP TO 22 CHAR.): ", 12, FieldKind::kText,
     &TypedChartLine::right_description},
};
inline constexpr int kChartLineFieldCount = 8;
static_assert(std::size(kChartLineFields) == kChartLineFieldCount);

/// Shows the field's value at the cursor: a text as it is, a frequency in the plain number
/// form, a TMU value with the picture "####.#".
void show_field_value(frontend::Console& console, const ChartLineField& field, const TypedChartLine& line);

/// Asks the field's new value with "RETYPE ENTRY: " and stores it into the record image:
/// a text cut or filled, a frequency made whole (error 6 outside the 16-bit range), a TMU
/// value as a single.
void retype_field(frontend::Console& console, const ChartLineField& field, frontend::Record& image);

}  // namespace mtm
