// The largest chart (998 lines) checked and built from a workbook (read from its bytes) and
// from a CSV file's fields.
#include <benchmark/benchmark.h>

#include "frontend/tables/xlsx_reader.h"
#include "frontend/tables/xlsx_workbook.h"
#include "mtm/chart_import.h"
#include "posix_fixture.h"

namespace {

frontend::Table largest_chart() {
  frontend::Table table{"Chart",
                        {"Left description", "Left frequency", "Left motion", "Left TMU", "Right TMU",
                         "Right motion", "Right frequency", "Right description"},
                        {}};
  for (int i = 0; i < 998; ++i) {
    using frontend::text_cell;
    table.rows.push_back({text_cell(std::to_string(i) + " REACH"), frontend::integer_cell(2),
                          text_cell("R10C"), frontend::single_cell(11.3f), frontend::single_cell(5.6f),
                          text_cell("G1A"), frontend::integer_cell(1), text_cell("GRASP")});
  }
  return table;
}

void BM_LargestChartFromXlsx(benchmark::State& state) {
  testing_support::TempDirectory temp;
  frontend::write_xlsx("chart.xlsx", {largest_chart()}, {"", ""});
  const std::string bytes = testing_support::file_text("chart.xlsx");
  for (auto _ : state) {
    const frontend::XlsxReader reader(bytes);
    const mtm::ImportedChart chart =
        mtm::import_chart(mtm::sheet_grid("chart.xlsx", reader.sheet("Chart")), nullptr, nullptr);
    if (!chart.valid() || chart.lines.size() != 998) state.SkipWithError("the chart did not come in");
  }
}
BENCHMARK(BM_LargestChartFromXlsx)->Unit(benchmark::kMillisecond);

void BM_LargestChartFromCsvFields(benchmark::State& state) {
  const frontend::Table table = largest_chart();
  std::vector<std::vector<std::string>> records{table.header};
  for (const auto& row : table.rows) {
    records.emplace_back();
    for (const frontend::TableCell& cell : row) records.back().push_back(cell.text);
  }
  for (auto _ : state) {
    const mtm::ImportedChart chart =
        mtm::import_chart(mtm::csv_grid("chart.csv", records, false), nullptr, nullptr);
    if (!chart.valid() || chart.lines.size() != 998) state.SkipWithError("the chart did not come in");
  }
}
BENCHMARK(BM_LargestChartFromCsvFields)->Unit(benchmark::kMillisecond);

}  // namespace
