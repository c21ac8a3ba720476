// The record and count file readers on any bytes: number lines, records past the end and
// partial records, and the chart record decoder never crash and never write.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/errors.h"
#include "frontend/files.h"
#include "frontend/memory_disk.h"
#include "mtm/chart_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frontend::MemoryDisk disk;
  const std::vector<uint8_t> bytes(data, data + size);
  disk.put("PEC.DTA", bytes);
  disk.put("PEA.DTA", bytes);
  frontend::FileTable files(disk);
  const long writes_before = disk.writes();
  try {
    mtm::ChartFiles chart(files, "P");
    const long n = chart.open_existing();
    const long last = n < 1 ? 1 : (n > 50 ? 50 : n);
    for (long r = 1; r <= last; ++r) {
      const frontend::Record record = chart.read(r);
      const mtm::ChartLine line = mtm::decode_line(record);
      (void)line.is_heading();
      (void)mtm::decode_header(record);
    }
  } catch (const frontend::RunError&) {
  }
  try {
    files.close_all();
    files.open(3, "PEC.DTA", frontend::OpenMode::kRead);
    for (int i = 0; i < 64; ++i) files.read_number(3);
  } catch (const frontend::RunError& e) {
    if (e.code() != 62) std::abort();  // reading numbers only ever ends past the end
  }
  if (disk.writes() != writes_before || disk.bytes("PEA.DTA") != bytes) std::abort();
  return 0;
}
