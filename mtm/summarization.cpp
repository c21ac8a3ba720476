#include "mtm/summarization.h"

#include <algorithm>
#include <cmath>

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "mtm/chart_entry.h"

namespace mtm {

using enum SummarizationLocation;

using frontend::Extended;
using frontend::set_error_location;
using frontend::store_single;

namespace {

// The last chart record of the pass: N as a whole record number (1 when there is no pass).
long last_record(float n) {
  if (!(n >= 2)) return 1;
  return static_cast<long>(std::min(std::floor(static_cast<double>(n)), 2147483647.0));
}

void ask_occurrences(frontend::Console& console, ElementSummary& element) {
  set_error_location(kAskOccurrences);
  console.show("ENTER OCCURENCE PER CYCLE (OCC. THEN CYCLE) FOR ");
  console.show(element.name);
  console.end_line();
  const float occurrences = console.prompt_number("OCCURENCE: ");
  float cycles = 0;
  // No number of cycles is zero: the question stands until it gets one.
  while (cycles == 0) cycles = console.prompt_number("PER CYCLE(s): ");
  set_error_location(kOccurrencesPerCycle);
  element.occurrences_per_cycle = store_single(frontend::divide(occurrences, cycles));
}

}  // namespace

ElementPass::ElementPass(long last, float allowance) : last_(last), allowance_(allowance) {}

bool ElementPass::take(long r, const ChartLine& line) {
  const bool last_line = r >= last_;
  // Every element boundary (a heading, or the end of the chart) rounds the allowance anew.
  int16_t allowance = 0;
  if (is_heading(line) || last_line) allowance = frontend::to_int16(allowance_);
  if (is_heading(line)) {
    // A heading as the last line only ends the element before it, unless that element (or
    // the start of the chart) had no motion line: then it is an element of its own.
    if (last_line && motion_since_opening_) return false;
    elements_.push_back({line.left_description, 0, allowance, 0});
    running_tmu_ = 0;
    motion_since_opening_ = false;
    return true;
  }
  running_tmu_ = store_single(static_cast<Extended>(running_tmu_) + governing_tmu(line));
  motion_since_opening_ = true;
  if (!elements_.empty()) elements_.back().tmu_total = running_tmu_;
  return false;
}

Next run_summarization(MtmSession& session) {
  frontend::Console& console = session.console();
  frontend::FileTable& files = session.rt.files;
  set_error_location(kAskChartRun);
  session.show_project_screen();
  if (!frontend::confirm(console, "HAVE YOU RUN ELEMENT ANALYSIS FOR THIS PROJECT? Y/N:<Y> ",
                         frontend::DefaultAnswer::kYes)) {
    return run_chart_entry(session);
  }
  const float allowance =
      console.prompt_number("ENTER % ALLOWED FOR PERSONAL NEEDS, UNAVOIDABLE DELAYS, FATIGUE,ETC. : ");

  ChartFiles chart(files, session.project);
  set_error_location(kOpenChartCount);
  // The project's writer finishes (or drops) a chart replacement a kill cut short, so the
  // count and the records read next are of one chart.
  chart.recover();
  files.open(kChartCountFileNumber, chart.count_name(), frontend::OpenMode::kRead);
  set_error_location(kReadChartCount);
  const float n = files.read_number(kChartCountFileNumber);
  files.close(kChartCountFileNumber);
  set_error_location(kOpenChartToSummarize);
  files.open(kChartFileNumber, chart.chart_name(), frontend::OpenMode::kRecord, kChartRecordLength);

  // The new summary is built aside: until the whole chart has been gone through, the files
  // keep the summary of the last completed summarization.
  const long last = last_record(n);
  ElementPass pass(last, allowance);
  for (long r = 2; r <= last; ++r) {
    set_error_location(kReadChartLine);
    const ChartLine line = decode_line(chart.read(r));
    set_error_location(kTakeLine);
    if (pass.take(r, line)) ask_occurrences(console, pass.elements().back());
  }
  set_error_location(kCloseChartFile);
  files.close(kChartFileNumber);
  set_error_location(kStoreSummary);
  ObservationFiles(files, session.project, session.journal).store_summary(pass.elements());
  pause_prompt(console);
  console.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
