// The largest chart (998 lines in 100 elements) exported to an xlsx workbook.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/mtmanal_commands.h"
#include "posix_fixture.h"
#include "project_fixture.h"

namespace {

// The whole chart is built once, before the timed loop, so that each iteration measures the export
// command and not the making of its input.
void BM_LargestChartExportedToXlsx(benchmark::State& state) {
  testing_support::TempDirectory temp;
  std::vector<project_fixture::Line> lines;
  std::vector<std::string> names;
  names.reserve(998);
  for (int i = 0; i < 998; ++i) names.push_back(std::to_string(i) + (i % 10 == 0 ? ". ELEMENT" : " REACH"));
  // Every tenth line, from 0 to 990, is a heading: 100 headings such as "10. ELEMENT" with no TMU
  // values, and 898 motion lines such as "11 REACH".
  for (int i = 0; i < 998; ++i) {
    if (i % 10 == 0) {
      lines.push_back({names[static_cast<size_t>(i)], 0, "", 0, 0, "", 0, ""});
    } else {
      lines.push_back({names[static_cast<size_t>(i)], 2, "R10C", 11.3f, 5.6f, "GRASP", 1, "G1A"});
    }
  }
  const project_fixture::Bytes chart = project_fixture::chart_file(lines);
  testing_support::write_file("PRESS1EA.DTA", std::string(chart.begin(), chart.end()));
  testing_support::write_file("PRESS1EC.DTA", "999\r\n");
  // Each pass writes PRESS1.xlsx again under the same name, so the size reported after the loop is
  // that of the last workbook.
  for (auto _ : state) {
    std::ostringstream out, err;
    if (frontend::run_command_line(apps::mtmanal_command_line(), {"export", "PRESS1"}, out, err) != 0) {
      // The benchmark library needs the loop left after SkipWithError, hence the break.
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("PRESS1.xlsx"));
}
BENCHMARK(BM_LargestChartExportedToXlsx)->Unit(benchmark::kMillisecond);

}  // namespace
