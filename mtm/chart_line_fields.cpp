#include "mtm/chart_line_fields.h"

#include "frontend/console/arith.h"

namespace mtm {

void show_field_value(frontend::Console& console, const ChartLineField& field, const TypedChartLine& line) {
  switch (field.kind) {
    case FieldKind::kText: console.show(line.*field.text); break;
    case FieldKind::kFrequency: console.show_number(line.*field.number); break;
    case FieldKind::kTmu: console.show_picture("####.#", line.*field.number); break;
  }
}

void retype_field(frontend::Console& console, const ChartLineField& field, frontend::Record& image) {
  constexpr std::string_view kRetype = "RETYPE ENTRY: ";
  switch (field.kind) {
    case FieldKind::kText: put_chart_text(image, field.record_field, console.prompt_text(kRetype)); break;
    case FieldKind::kFrequency:
      put_chart_frequency(image, field.record_field, frontend::to_int16(console.prompt_number(kRetype)));
      break;
    case FieldKind::kTmu: put_chart_tmu(image, field.record_field, console.prompt_number(kRetype)); break;
  }
}

}  // namespace mtm
