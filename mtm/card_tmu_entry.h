#pragma once
// The data card's part in entering a chart line (mtmanal --card): an empty answer at a
// hand's TMU prompt takes the card's TMU for that hand's motion symbol on the same line.
// The left hand's symbol is typed before its TMU, the right hand's after it, so a hand's
// value is taken as soon as both its TMU answer and its symbol are typed. The screen is
// not touched: prompts and echo stay as typed, only the stored value (and with it the
// preceding line, which shows the values stored) follows the card.

#include <optional>
#include <string_view>

#include "mtm/chart_line.h"
#include "mtm/chart_line_fields.h"
#include "mtm/motion_card.h"

namespace mtm {

/// True when a TMU answer leaves the value to the card: nothing typed but blanks. A typed
/// "0" (or any other text) is the operator's own value.
bool is_empty_tmu_answer(std::string_view answer);

/// The card's TMU for a motion symbol as typed (the part the record keeps, in the PC
/// character set), rounded once from the card's decimal text to single; nullopt when the
/// card does not list it.
std::optional<float> card_tmu(const MotionCard& card, std::string_view typed_symbol);

/// One chart line's card lookups. Without a card it does nothing.
class CardTmuEntry {
 public:
  explicit CardTmuEntry(const MotionCard* card) : card_(card) {}

  /// Called after each of the eight prompts with the field asked and, for a TMU prompt, the
  /// line as typed. Once a hand's TMU answer was empty and its symbol has been typed, stores
  /// the card's TMU for the symbol into `line` (the value stays 0 when the card has none).
  void answered(const ChartLineField& field, std::string_view answer, TypedChartLine& line);

 private:
  struct HandState {
    bool empty_tmu = false;
    bool symbol_typed = false;
  };
  void take_card_value(HandState& hand, const std::string& symbol, float& tmu) const;

  const MotionCard* card_;
  HandState left_;
  HandState right_;
};

}  // namespace mtm
