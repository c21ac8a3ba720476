#pragma once
// Element analysis chart entry: main-menu choice 3. The opening screen leads to editing an
// existing chart or to a new chart: header, then chart lines one by one, each shown above
// the next as it was typed, with the full review on request.

#include <array>
#include <string_view>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "mtm/chart_file.h"
#include "mtm/session.h"

namespace mtm {

/// Main-menu choice 3 (also reached from the summarization when no chart was made yet).
/// Returns to the main menu, or to the project-name prompt when the operator stops.
Next run_chart_entry(MtmSession& session);

// Pieces shared with the adding of lines in chart editing.

/// Clears the screen and shows "PRECEDING LINE IS:" on row 2 and the eight values from
/// row 3 on, each value as one item with the wrap rule.
void show_preceding_line(frontend::Console& console, const TypedChartLine& line);

/// Asks the eight line prompts (each answer becomes the session's preceding-line value as
/// soon as it is typed) and "IS EVERYTHING CORRECT? Y/N:<Y> ". True unless rejected.
bool ask_chart_line(MtmSession& session, std::string_view left_frequency_prompt,
                    std::string_view right_frequency_prompt);

/// Stores typed values into fields 7 to 14 of a record image: texts cut or filled,
/// frequencies made whole (error 6 outside the 16-bit range, the image then unchanged).
void store_typed_line(frontend::Record& image, const TypedChartLine& line);

/// The error locations of the three steps of writing a confirmed line.
struct ConfirmedLineLocations {
  int store;
  int write;
  int count;
};

/// A confirmed line: stores it into the image, writes the image as record `k` and then
/// stores N = k, so that no confirmed line is left beyond the stored count.
void write_confirmed_line(ChartFiles& chart, frontend::Record& image, const TypedChartLine& line, long k,
                          const ConfirmedLineLocations& locations);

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
