#pragma once
// The entry of one chart line, shared by a new chart and the adding of lines in chart
// editing: the preceding line shown, the eight prompts, and a confirmed line written before
// its count.

#include <string_view>

#include "frontend/console/console.h"
#include "frontend/files/files.h"
#include "mtm/chart_file.h"
#include "mtm/session.h"

namespace mtm {

/// The confirmation that closes the header form and each chart line.
inline constexpr std::string_view kEverythingCorrect = "IS EVERYTHING CORRECT? Y/N:<Y> ";

/// Clears the screen and shows "PRECEDING LINE IS:" on row 2 and the eight values from
/// row 3 on, each value as one item with the wrap rule.
void show_preceding_line(frontend::Console& console, const TypedChartLine& line);

/// Asks the eight line prompts (each answer becomes the session's preceding-line value as
/// soon as it is typed; with the session's card, an empty TMU answer becomes the card's value
/// for the hand's symbol once that is typed) and "IS EVERYTHING CORRECT? Y/N:<Y> ". True
/// unless rejected.
bool ask_chart_line(MtmSession& session, std::string_view left_frequency_prompt,
                    std::string_view right_frequency_prompt);

/// The error locations of the three steps of writing a confirmed line.
struct ConfirmedLineLocations {
  int store;
  int write;
  int count;
};

/// A confirmed line: stores it into fields 7 to 14 of the image (texts cut or filled,
/// frequencies made whole; error 6 outside the 16-bit range, the image then unchanged),
/// writes the image as record `k` and then stores N = k, so that no confirmed line is left
/// beyond the stored count.
void write_confirmed_line(ChartFiles& chart, frontend::Record& image, const TypedChartLine& line, long k,
                          const ConfirmedLineLocations& locations);

}  // namespace mtm
