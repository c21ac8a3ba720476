// mtmanal import of the largest chart (998 lines) as the program runs it, from the CSV
// files and from the workbook export writes: read, checked, journalled and committed.
#include <benchmark/benchmark.h>

#include <sstream>

#include "apps/mtmanal_commands.h"
#include "chart_fixture.h"
#include "posix_fixture.h"

namespace {

// A project P1 of 998 lines, exported as CSV files and as a workbook.
void put_exported_chart() {
  std::vector<mtm::ChartLine> lines;
  for (int k = 0; k < 998; ++k) {
    lines.push_back(
        k % 20 == 0 ? chart_fixture::heading("ELEMENT " + std::to_string(k / 20))
                    : chart_fixture::left_only("reach " + std::to_string(k), 0.5f * static_cast<float>(k)));
  }
  frontend::MemoryDisk disk;
  chart_fixture::put_chart(disk, "P1", chart_fixture::sample_header(), lines);
  for (const char* name : {"P1EA.DTA", "P1EC.DTA"}) {
    const std::vector<uint8_t> bytes = disk.bytes(name);
    testing_support::write_file(name, std::string(bytes.begin(), bytes.end()));
  }
  std::ostringstream out, err;
  frontend::run_command_line(apps::mtmanal_command_line(), {"export", "P1", "--format", "csv"}, out, err);
  frontend::run_command_line(apps::mtmanal_command_line(), {"export", "P1"}, out, err);
}

void import_each_time(benchmark::State& state, const std::vector<std::string>& args) {
  testing_support::TempDirectory temp;
  put_exported_chart();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (frontend::run_command_line(apps::mtmanal_command_line(), args, out, err) != 0)
      state.SkipWithError(err.str().c_str());
  }
}

void BM_ImportLargestChartFromCsv(benchmark::State& state) {
  import_each_time(state, {"import", "P2", "P1-chart.csv", "--header", "P1-header.csv", "--replace"});
}
BENCHMARK(BM_ImportLargestChartFromCsv)->Unit(benchmark::kMillisecond);

void BM_ImportLargestChartFromXlsx(benchmark::State& state) {
  import_each_time(state, {"import", "P2", "P1.xlsx", "--replace"});
}
BENCHMARK(BM_ImportLargestChartFromXlsx)->Unit(benchmark::kMillisecond);

}  // namespace
