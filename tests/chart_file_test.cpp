#include "mtm/chart_file.h"

#include <gtest/gtest.h>

#include "frontend/errors.h"
#include "frontend/memory_disk.h"

namespace mtm {
namespace {

using frontend::Record;

TEST(ChartRecord, ByteLayout) {
  Record r = blank_chart_record();
  encode_header(r, {"GEAR HOUSING", "1234567890XYZ", "DEPT-LONG", "ASSEMBLE", "J. SMITH", "12/31/1990"});
  ChartLine line;
  line.left_description = "A. GET PART";
  line.left_frequency = 2;
  line.left_motion = "R10CXYZ9";
  line.left_tmu = 12.9f;
  line.right_tmu = 1.0f;
  line.right_description = "";
  line.right_frequency = -2;
  line.right_motion = "G1A";
  encode_line(r, line);
  ASSERT_EQ(r.size(), 197u);
  const std::string bytes(r.begin(), r.end());
  EXPECT_EQ(bytes.substr(0, 30), "GEAR HOUSING                  ");
  EXPECT_EQ(bytes.substr(30, 10), "1234567890");
  EXPECT_EQ(bytes.substr(40, 5), "DEPT-");
  EXPECT_EQ(bytes.substr(105, 8), "12/31/19");
  EXPECT_EQ(bytes.substr(113, 22), "A. GET PART           ");
  EXPECT_EQ(bytes.substr(135, 3), std::string("\x02\x00 ", 3));
  EXPECT_EQ(bytes.substr(138, 7), "R10CXYZ");
  EXPECT_EQ(bytes.substr(145, 5), std::string("\x66\x66\x4E\x41 ", 5));  // 12.9f
  EXPECT_EQ(bytes.substr(150, 5), std::string("\x00\x00\x80\x3F ", 5));  // 1.0f
  EXPECT_EQ(bytes.substr(155, 22), std::string(22, ' '));
  EXPECT_EQ(bytes.substr(177, 3), std::string("\xFE\xFF ", 3));
  EXPECT_EQ(bytes.substr(180, 7), "G1A    ");
  EXPECT_EQ(bytes.substr(187, 10), std::string(10, ' '));
  const ChartLine back = decode_line(r);
  EXPECT_EQ(back.left_tmu, 12.9f);
  EXPECT_EQ(back.right_frequency, -2);
  EXPECT_FALSE(back.is_heading());
  EXPECT_EQ(decode_header(r).department, "DEPT-");
}

TEST(ChartRecord, ZeroBytesReadAsAHeadingLine) {
  const ChartLine line = decode_line(Record(197, 0));
  EXPECT_TRUE(line.is_heading());
  EXPECT_EQ(line.left_description, std::string(22, '\0'));
  EXPECT_EQ(line.left_frequency, 0);
}

TEST(ChartFiles, CountFileAndRecords) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  ChartFiles chart(files, "PRESS1");
  EXPECT_THROW(chart.open_existing(), frontend::RunError);  // no count file: 53
  chart.open_chart_file();
  chart.write(1, blank_chart_record());
  chart.store_count(4);
  EXPECT_EQ(disk.text("PRESS1EC.DTA"), "4\r\n");
  chart.close();
  disk.put("PRESS1EC.DTA", std::string_view("  13"));
  EXPECT_EQ(chart.open_existing(), 13);
  EXPECT_EQ(chart.read(13), Record(197, 0));
  chart.close();
  ChartFiles lower(files, "press1");  // an existing file in another letter case is used
  EXPECT_EQ(lower.open_existing(), 13);
  lower.close();
  disk.put("PRESS1EC.DTA", std::string_view(""));
  try {
    chart.open_existing();
    FAIL();
  } catch (const frontend::RunError& e) {
    EXPECT_EQ(e.code(), 62);
  }
}

}  // namespace
}  // namespace mtm
