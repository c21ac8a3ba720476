#pragma once
// The checks of an analysis: rules over a chart's stored lines that find what an analyst
// would want to look at again (a grasp with no reach before it, an element that never
// releases, a TMU the data card gives otherwise, ...). The elements are the chart review's
// segments, lettered as the export letters them. Motion codes are recognised by their
// leading letters (R, mR, M, G, P, RL, AP, T, C, D, EF, ET and the body motions), without
// regard to case; a code not recognised is judged by the card rules only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mtm/chart_file.h"
#include "mtm/motion_card.h"

namespace mtm {

/// The rules, in the order a line's findings are listed.
enum class CheckRule {
  kNotOnCard,            ///< a motion symbol the card does not list
  kTmuDiffers,           ///< a stored TMU 0.05 or more from the card's TMU for its symbol
  kSymbolWithoutTmu,     ///< a hand with a symbol and a TMU of 0 (unless the card gives 0)
  kTmuWithoutSymbol,     ///< a hand with a TMU and no symbol
  kNegativeValue,        ///< a negative TMU or frequency
  kOneHandFrequency,     ///< one hand's TMU alone on its line, with a frequency other than 1
  kZeroFrequency,        ///< both hands with a TMU, one of them with frequency 0
  kGraspWithoutReach,    ///< a grasp (not G2, G5) whose hand's previous motion is no reach
  kPositionWithoutMove,  ///< a position whose hand's previous motion is no move
  kNoReleaseAtEnd,       ///< an element whose last motion line releases with neither hand
  kEmptyElement,         ///< an element of heading lines only
};

/// The rule's id as the output writes it ("grasp-without-reach", ...).
std::string_view rule_id(CheckRule rule);

/// "left" or "right".
std::string_view hand_name(Hand hand);

/// A chart line and the record it is stored at.
struct StoredLine {
  long record = 0;
  ChartLine line;
};

struct Finding {
  long record = 0;
  std::string element;       ///< the element's letter
  std::optional<Hand> hand;  ///< none for a finding about the whole line or element
  CheckRule rule = CheckRule::kNotOnCard;
  std::string message;  ///< UTF-8
};

/// What a motion code is, by its leading letters.
enum class MotionKind {
  kNone,
  kReach,
  kMove,
  kGrasp,
  kRegrasp,
  kContactGrasp,
  kPosition,
  kRelease,
  kOther,
  kUnknown
};

/// The kind of a motion symbol (blanks trimmed, any case); kNone for a blank symbol,
/// kUnknown for letters no rule knows.
MotionKind motion_kind(std::string_view symbol);

/// Every finding of the chart whose lines (records 2 to N, in order) are `lines`, ordered
/// by record; the card rules only when `card` is given.
std::vector<Finding> check_chart(const std::vector<StoredLine>& lines, const MotionCard* card);

}  // namespace mtm
