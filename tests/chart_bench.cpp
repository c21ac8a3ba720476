// The largest chart, headless: 998 lines entered through the dialogue of choice 3, then
// reviewed with a printout through choice 4.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "frontend/console/console.h"
#include "frontend/console/keys.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/testing/headless_terminal.h"
#include "frontend/testing/memory_disk.h"
#include "frontend/testing/memory_printer_port.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_review.h"
#include "mtm/mtm_program.h"
#include "mtm/session.h"
#include "stats/stat_program.h"

namespace {

std::string largest_chart_keys() {
  std::string keys = "N\rN\r\r";  // a new chart, review option off, continue
  keys += "GEAR HOUSING\r4711-A\rD12\rASSEMBLE COVER\rJ. SMITH\r03/15/91\r\r";
  for (int i = 0; i < 998; ++i) {
    if (i % 10 == 0) {
      keys += std::string(1, static_cast<char>('A' + i / 10 % 26)) + ". ELEMENT\r\r\r\r\r\r\r\r\r\r";
    } else {
      keys += "REACH " + std::to_string(i) + "\r2\rR10C\r11.3\r5.6\rG1A\r1\rGRASP\r\r\r";
    }
  }
  return keys;
}

// The review: a printout, then a function key for every pause (the spare ones are ignored
// by the line editor of the see-again question), then no.
void type_review_keys(frontend::HeadlessTerminal& terminal) {
  terminal.type("Y\r");
  for (int i = 0; i < 1000; ++i) terminal.press(frontend::key::kF1);
  terminal.type("N\r");
}

void BM_LargestChartEntryAndPrintedReview(benchmark::State& state) {
  const std::string entry = largest_chart_keys();
  size_t printed = 0;
  for (auto _ : state) {
    frontend::HeadlessTerminal terminal;
    frontend::ManualClock clock;
    frontend::Console console(terminal, clock);
    frontend::MemoryDisk disk;
    frontend::FileTable files(disk);
    frontend::MemoryPrinterPort port;
    frontend::Printer printer(port);
    frontend::Runtime rt{mtm::mtmanal_profile(), console, files, printer};
    mtm::MtmSession session{rt, "PRESS1"};
    terminal.type(entry);
    type_review_keys(terminal);
    if (mtm::run_chart_entry(session) != mtm::Next::kMainMenu || disk.text("PRESS1EC.DTA") != "999\r\n") {
      state.SkipWithError("entry did not store 999 records");
      break;
    }
    if (mtm::run_chart_review(session) != mtm::Next::kMainMenu || terminal.keys_left() != 0) {
      state.SkipWithError("review did not end at the main menu");
      break;
    }
    printed = port.bytes().size();
    benchmark::DoNotOptimize(printed);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["printed_bytes"] = static_cast<double>(printed);
  state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_LargestChartEntryAndPrintedReview)->Unit(benchmark::kMillisecond);

}  // namespace
