// mtmanal check on the largest chart (998 lines in 100 elements) with the demo card.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "posix_fixture.h"
#include "project_fixture.h"

namespace {

void BM_LargestChartChecked(benchmark::State& state) {
  testing_support::TempDirectory temp;
  std::vector<project_fixture::Line> lines;
  const char* const motions[] = {"R10A", "G1A", "M10B", "P1SE", "RL1"};
  for (int i = 0; i < 998; ++i) {
    if (i % 10 == 0) {
      lines.push_back({"ELEMENT", 0, "", 0, 0, "", 0, ""});
    } else {
      lines.push_back({"LEFT", 1, motions[i % 5], 10.5f, 2.5f, "RIGHT", 1, "G5"});
    }
  }
  const project_fixture::Bytes chart = project_fixture::chart_file(lines);
  testing_support::write_file("PRESS1EA.DTA", std::string(chart.begin(), chart.end()));
  testing_support::write_file("PRESS1EC.DTA", "999\r\n");
  const std::string card = std::string(DESK_SOURCE_SHARE_DIR) + "/cards/demo.csv";
  size_t findings = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (frontend::run_command_line(apps::mtmanal_command_line(), {"check", "PRESS1", "--card", card}, out,
                                   err) > 1) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    const std::string text = out.str();
    findings = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LargestChartChecked)->Unit(benchmark::kMillisecond);

}  // namespace
