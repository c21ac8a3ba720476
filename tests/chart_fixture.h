#pragma once
// Small charts put straight onto the in-memory disk, and key scripts for chart entry.

#include <string>
#include <vector>

#include "error_code.h"
#include "frontend/testing/memory_disk.h"
#include "harness.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_file.h"
#include "mtm/session.h"

namespace chart_fixture {

inline mtm::ChartHeader sample_header() {
  return {"GEAR HOUSING", "4711-A", "D12", "ASSEMBLE COVER", "J. SMITH", "03/15/91"};
}

/// A motion line with the left hand only.
inline mtm::ChartLine left_only(const std::string& description, float tmu, int16_t frequency = 1) {
  return {description, frequency, "R10C", tmu, 0, "", 1, ""};
}

inline mtm::ChartLine heading(const std::string& name) {
  return {name, 0, "", 0, 0, "", 0, ""};
}

/// The chart file and the count file of `project` as the chart entry writes them.
inline void put_chart(frontend::MemoryDisk& disk, const std::string& project, const mtm::ChartHeader& header,
                      const std::vector<mtm::ChartLine>& lines) {
  std::vector<uint8_t> bytes;
  frontend::Record image = mtm::blank_chart_record();
  mtm::encode_header(image, header);
  bytes.insert(bytes.end(), image.begin(), image.end());
  for (const mtm::ChartLine& line : lines) {
    mtm::encode_line(image, line);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  disk.put(project + "EA.DTA", bytes);
  disk.put(project + "EC.DTA", std::to_string(lines.size() + 1) + "\r\n");
}

/// Record n of a chart file on the disk (zero bytes past its end).
inline frontend::Record record_of(const frontend::MemoryDisk& disk, const std::string& name, long n) {
  const std::vector<uint8_t> bytes = disk.bytes(name);
  frontend::Record record(mtm::kChartRecordLength, 0);
  const size_t start = static_cast<size_t>(n - 1) * mtm::kChartRecordLength;
  for (size_t i = 0; i < record.size() && start + i < bytes.size(); ++i) record[i] = bytes[start + i];
  return record;
}

/// The typed answers of one chart line, in prompt order, followed by the confirmation.
inline std::vector<std::string> line_answers(const std::string& left_description,
                                             const std::string& left_frequency,
                                             const std::string& left_motion, const std::string& left_tmu,
                                             const std::string& right_tmu, const std::string& right_motion,
                                             const std::string& right_frequency,
                                             const std::string& right_description,
                                             const std::string& correct = "") {
  return {left_description, left_frequency,  left_motion,       left_tmu, right_tmu,
          right_motion,     right_frequency, right_description, correct};
}

}  // namespace chart_fixture

namespace chart_fixture {

/// Types each answer followed by Enter.
template <class HarnessT>
void answer_all(HarnessT& h, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) h.type(line + "\r");
}

/// Choice 3 of project PRESS1 run headless: answers in, where control went next out.
struct ChartEntryRun {
  testing_support::Harness h;
  mtm::MtmSession session{h.rt, "PRESS1"};
  mtm::Next next = mtm::Next::kQuit;

  bool run(const std::vector<std::string>& answers) {
    answer_all(h, answers);
    return h.run([&](frontend::Runtime&) { next = mtm::run_chart_entry(session); });
  }
  /// The error code the run ends with, 0 when none.
  int error_of(const std::vector<std::string>& answers) {
    return testing_support::error_code_of([&] { run(answers); });
  }
};

}  // namespace chart_fixture
