// The largest chart (998 lines) reported to PDF and to text through mtmanal report, from
// an in-memory project to an in-memory output.
#include <benchmark/benchmark.h>

#include <sstream>

#include "frontend/testing/memory_command_files.h"
#include "mtm/chart_file.h"
#include "mtm/commands/report_command.h"

namespace {

void put_largest_chart(frontend::MemoryDisk& disk) {
  std::vector<uint8_t> bytes;
  frontend::Record image = mtm::blank_chart_record();
  mtm::encode_header(image, {"GEAR HOUSING", "4711-A", "D12", "ASSEMBLE COVER", "J. SMITH", "03/15/91"});
  bytes.insert(bytes.end(), image.begin(), image.end());
  for (int i = 0; i < 998; ++i) {
    const mtm::ChartLine line =
        i % 10 == 0 ? mtm::ChartLine{std::string(1, static_cast<char>('A' + i / 10 % 26)) + ". ELEMENT",
                                     0,
                                     "",
                                     0,
                                     0,
                                     "",
                                     0,
                                     ""}
                    : mtm::ChartLine{"REACH " + std::to_string(i), 2, "R10C", 11.3f, 5.6f, "GRASP", 1, "G1A"};
    mtm::encode_line(image, line);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  disk.put("PRESS1EA.DTA", bytes);
  disk.put("PRESS1EC.DTA", "999\r\n");
}

void report_largest_chart(benchmark::State& state, const std::string& output) {
  frontend::MemoryCommandFiles files;
  put_largest_chart(files.disk());
  size_t written = 0;
  for (auto _ : state) {
    try {
      std::ostringstream err;
      mtm::run_report_command({"PRESS1", "--chart", "-o", output}, files, err, {});
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    written = files.outputs().at(output).size();
    benchmark::DoNotOptimize(written);
  }
  state.counters["output_bytes"] = static_cast<double>(written);
}

void BM_LargestChartReportedToPdf(benchmark::State& state) {
  report_largest_chart(state, "chart.pdf");
}
BENCHMARK(BM_LargestChartReportedToPdf)->Unit(benchmark::kMillisecond);

void BM_LargestChartReportedToText(benchmark::State& state) {
  report_largest_chart(state, "chart.txt");
}
BENCHMARK(BM_LargestChartReportedToText)->Unit(benchmark::kMillisecond);

}  // namespace
