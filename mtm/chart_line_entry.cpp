#include "mtm/chart_line_entry.h"

#include "frontend/console/answers.h"
#include "frontend/console/errors.h"
#include "frontend/dialogues/questions.h"
#include "mtm/card_tmu_entry.h"
#include "mtm/chart_line.h"
#include "mtm/chart_line_fields.h"

namespace mtm {

using frontend::confirm;
using frontend::DefaultAnswer;
using frontend::set_error_location;

void show_preceding_line(frontend::Console& console, const TypedChartLine& line) {
  console.clear();
  console.locate(2, 1);
  console.show("PRECEDING LINE IS:");
  console.locate(3, 1);
  // The left hand's four fields on one line, the right hand's on the next.
  for (int i = 0; i < kChartLineFieldCount; ++i) {
    console.show(kChartLineFields[i].label);
    show_field_value(console, kChartLineFields[i], line);
    if (i == kChartLineFieldCount / 2 - 1 || i == kChartLineFieldCount - 1) console.end_line();
  }
}

bool ask_chart_line(MtmSession& session, std::string_view left_frequency_prompt,
                    std::string_view right_frequency_prompt) {
  frontend::Console& console = session.console();
  TypedChartLine& typed = session.preceding_line;
  CardTmuEntry card_entry(session.card);
  for (const ChartLineField& field : kChartLineFields) {
    std::string tmu_answer;
    if (field.kind == FieldKind::kText) {
      typed.*field.text = console.prompt_text(field.prompt);
    } else if (field.kind == FieldKind::kTmu) {
      tmu_answer = console.prompt_line(field.prompt);
      typed.*field.number = frontend::numeric_answer(tmu_answer);
    } else {
      const bool left = field.number == &TypedChartLine::left_frequency;
      typed.*field.number = console.prompt_number(left ? left_frequency_prompt : right_frequency_prompt);
    }
    card_entry.answered(field, tmu_answer, typed);
  }
  return confirm(console, kEverythingCorrect, DefaultAnswer::kYes);
}

void write_confirmed_line(ChartFiles& chart, frontend::Record& image, const TypedChartLine& line, long k,
                          const ConfirmedLineLocations& locations) {
  set_error_location(locations.store);
  encode_line(image, as_stored(line));
  set_error_location(locations.write);
  chart.write(k, image);
  set_error_location(locations.count);
  chart.store_count(k);
}

}  // namespace mtm
