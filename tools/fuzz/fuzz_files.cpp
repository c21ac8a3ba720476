// The record and count file readers on any bytes: number lines, records past the end and
// partial records, the chart, facilities, observation and element summary decoders, the
// summary count and the summary journal. None of them crashes, none writes, and what they
// decode goes back into a record through the encoders without a fault. A writer's open of
// the summary files, on a copy, completes or drops the journal and fails only with a
// run-time error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/testing/memory_disk.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

long bounded(float n, long high) {
  if (!(n >= 1)) return 1;
  return n > static_cast<float>(high) ? high : static_cast<long>(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frontend::MemoryDisk disk;
  const std::vector<uint8_t> bytes(data, data + size);
  const char* const names[] = {"PEC.DTA", "PEA.DTA", "PG.DTA", "POE.DTA", "POS.DTA", "PSC.DTA", "POS.JNL"};
  for (const char* name : names) disk.put(name, bytes);
  frontend::FileTable files(disk);
  const long writes_before = disk.writes();
  try {
    mtm::ChartFiles chart(files, "P");
    const long n = chart.open_existing();
    const long last = n < 1 ? 1 : (n > 50 ? 50 : n);
    for (long r = 1; r <= last; ++r) {
      const frontend::Record record = chart.read(r);
      require(record.size() == mtm::kChartRecordLength);
      const mtm::ChartLine line = mtm::decode_line(record);
      (void)is_heading(line);
      const mtm::ChartHeader header = mtm::decode_header(record);
      frontend::Record copy = mtm::blank_chart_record();
      mtm::encode_header(copy, header);
      mtm::encode_line(copy, line);
      require(mtm::decode_line(copy).left_description == line.left_description);
    }
  } catch (const frontend::RunError& e) {
    require(e.code() == 53 || e.code() == 62 || e.code() == 6 || e.code() == 63);
  }
  try {
    files.close_all();
    files.open(1, "PG.DTA", frontend::OpenMode::kRecord, mtm::kFacilitiesRecordLength);
    const mtm::FacilitiesFields fields = mtm::decode_facilities(files.read_record(1, 1));
    require(mtm::decode_facilities(mtm::encode_facilities(fields)) == fields);
    files.close_all();
    frontend::ReadOnlyDisk view(disk);  // a reader: the journal stays as it is
    frontend::FileTable reader(view);
    mtm::ObservationFiles sheet(reader, "P");
    sheet.open();
    const mtm::Observation observation = sheet.read_observation();
    const mtm::Observation again = mtm::decode_observation(mtm::encode_observation(observation));
    require(again.categories == observation.categories && again.part_name == observation.part_name);
    const long m = bounded(sheet.read_count(), 60);
    for (long k = 1; k < m; ++k) {
      const mtm::ElementSummary element = sheet.read_summary(k);
      require(mtm::decode_summary(mtm::encode_summary(element)).name == element.name);
    }
  } catch (const frontend::RunError& e) {
    require(e.code() == 62);  // the only failure: a count file with no number in it
  }
  try {
    files.close_all();
    files.open(3, "PEC.DTA", frontend::OpenMode::kRead);
    for (int i = 0; i < 64; ++i) files.read_number(3);
  } catch (const frontend::RunError& e) {
    require(e.code() == 62);  // reading numbers only ever ends past the end
  }
  require(disk.writes() == writes_before);
  for (const char* name : names) require(disk.bytes(name) == bytes);
  frontend::MemoryDisk copy;
  for (const char* name : names) copy.put(name, bytes);
  frontend::FileTable writer(copy);
  mtm::ObservationFiles sheet(writer, "P");
  sheet.open();  // a RunError here is a fault too: the files are all there and writable
  require(!copy.exists("POS.JNL"));
  return 0;
}
