#pragma once
// The rules of one chart line, apart from any dialogue: whether it is a heading, its TMU and
// limiting hand as the review shows them, its governing TMU as the summary counts it, the
// motion cell of the review, and the line as typed, as stored and as shown again.

#include <string>

#include "mtm/chart_file.h"

namespace mtm {

/// The eight values most recently typed for a chart line in this run, confirmed or not:
/// texts at their typed length, numbers as typed (frequencies not yet made whole).
struct TypedChartLine {
  std::string left_description;
  float left_frequency = 0;
  std::string left_motion;
  float left_tmu = 0;
  float right_tmu = 0;
  std::string right_motion;
  float right_frequency = 0;
  std::string right_description;
};

/// Both TMU values zero: the line opens an element segment named by its left description.
bool is_heading(const ChartLine& line);

enum class LimitingHand { kNone, kLeft, kRight };

struct LineTime {
  float tmu = 0;  ///< the line TMU, as stored in single precision
  LimitingHand limiting = LimitingHand::kNone;
};

/// The line TMU of the review: a heading line counts 0; a line with one TMU counts that TMU
/// as stored (the frequency is not applied, no hand is marked); otherwise the larger of
/// TMU x frequency of each hand, the left hand on a tie. Products too large for a single
/// raise error 6.
LineTime line_time(const ChartLine& line);

/// The governing TMU of the summary: the larger of left TMU x left frequency and right TMU x
/// right frequency, each product stored as a single (error 6 when too large), for every
/// line (a one-handed line's frequency applies here).
float governing_tmu(const ChartLine& line);

/// The 9-character cell of a motion symbol: "symbol |", or "*symbol|" for the limiting hand.
std::string motion_cell(const std::string& motion, bool limiting);

/// The typed values as they are stored: frequencies made whole (error 6 outside the 16-bit
/// range), texts and TMU values as they are (the record layout cuts or fills the texts).
ChartLine as_stored(const TypedChartLine& typed);

/// The values of a stored line as they are shown: frequencies as numbers.
TypedChartLine as_shown(const ChartLine& stored);

}  // namespace mtm
