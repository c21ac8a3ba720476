#include "mtm/card_tmu_entry.h"

#include "frontend/console/cp437.h"

namespace mtm {

bool is_empty_tmu_answer(std::string_view answer) {
  return answer.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<float> card_tmu(const MotionCard& card, std::string_view typed_symbol) {
  const std::string symbol = frontend::cp437_to_utf8(typed_symbol.substr(0, kMotionSymbolLength));
  if (card_key(symbol).empty()) return std::nullopt;
  const CardCode* code = card.find(symbol);
  if (code == nullptr) return std::nullopt;
  return code->single_tmu;
}

void CardTmuEntry::answered(const ChartLineField& field, std::string_view answer, TypedChartLine& line) {
  if (card_ == nullptr) return;
  if (field.number == &TypedChartLine::left_tmu) left_.empty_tmu = is_empty_tmu_answer(answer);
  if (field.number == &TypedChartLine::right_tmu) right_.empty_tmu = is_empty_tmu_answer(answer);
  if (field.text == &TypedChartLine::left_motion) left_.symbol_typed = true;
  if (field.text == &TypedChartLine::right_motion) right_.symbol_typed = true;
  take_card_value(left_, line.left_motion, line.left_tmu);
  take_card_value(right_, line.right_motion, line.right_tmu);
}

void CardTmuEntry::take_card_value(HandState& hand, const std::string& symbol, float& tmu) const {
  if (!hand.empty_tmu || !hand.symbol_typed) return;
  hand.empty_tmu = false;  // taken once
  if (const std::optional<float> value = card_tmu(*card_, symbol)) tmu = *value;
}

}  // namespace mtm
