#include "mtm/chart_file.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "frontend/testing/memory_disk.h"
#include "mtm/chart_line.h"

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
  EXPECT_FALSE(is_heading(back));
  EXPECT_EQ(decode_header(r).department, "DEPT-");
}

TEST(ChartRecord, HeaderRecordReadAsALineIsAnEmptyHeading) {
  Record r = blank_chart_record();
  encode_header(r, {"GEAR", "1", "D", "OP", "AN", "DATE"});
  const ChartLine line = decode_line(r);
  EXPECT_TRUE(is_heading(line));
  EXPECT_EQ(line.left_frequency, 0);  // not the 8224 of two blanks
  EXPECT_EQ(line.right_frequency, 0);
  EXPECT_EQ(r[187], ' ');  // spare bytes stay blank
}

TEST(ChartRecord, ZeroBytesReadAsAHeadingLine) {
  const ChartLine line = decode_line(Record(197, 0));
  EXPECT_TRUE(is_heading(line));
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

// A chart as a PC holds it: a header, an element heading line and a motion line, each
// record 197 bytes, numbers little-endian with their blank.
std::string chart_bytes() {
  std::string header = std::string("BRACKET") + std::string(23, ' ') + "77-1      " + "D4   " + "WELD" +
                       std::string(26, ' ') + "ANN" + std::string(27, ' ') + "01/02/91";
  header += std::string(197 - header.size(), ' ');
  std::string heading = header.substr(0, 113) + "A. GET PART" + std::string(11, ' ') +
                        std::string("\0\0 ", 3) + std::string(7, ' ') +
                        std::string("\0\0\0\0 \0\0\0\0 ", 10) + std::string(22, ' ') +
                        std::string("\0\0 ", 3) + std::string(7, ' ') + std::string(10, ' ');
  std::string motion = header.substr(0, 113) + "REACH" + std::string(17, ' ') + std::string("\x03\0 ", 3) +
                       "R10C   " + std::string("\x9A\x99\x31\x41 \0\0\xA0\x40 ", 10) + "HOLD" +
                       std::string(18, ' ') + std::string("\x01\0 ", 3) + "G5     " + std::string(10, ' ');
  return header + heading + motion;
}

TEST(ChartFiles, ReadsAChartWrittenAsBytes) {
  frontend::MemoryDisk disk;
  const std::string bytes = chart_bytes();
  ASSERT_EQ(bytes.size(), 3u * 197);
  disk.put("SHOPEA.DTA", std::string_view(bytes));
  disk.put("SHOPEC.DTA", std::string_view("3\r\n"));
  frontend::FileTable files(disk);
  ChartFiles chart(files, "SHOP");
  EXPECT_EQ(chart.open_existing(), 3);
  const ChartHeader h = decode_header(chart.read(1));
  EXPECT_EQ(h.part_names, "BRACKET" + std::string(23, ' '));
  EXPECT_EQ(h.part_number, "77-1      ");
  EXPECT_EQ(h.date, "01/02/91");
  const ChartLine heading = decode_line(chart.read(2));
  EXPECT_TRUE(is_heading(heading));
  EXPECT_EQ(heading.left_description, "A. GET PART" + std::string(11, ' '));
  const ChartLine motion = decode_line(chart.read(3));
  EXPECT_FALSE(is_heading(motion));
  EXPECT_EQ(motion.left_frequency, 3);
  EXPECT_EQ(motion.left_tmu, 11.1f);
  EXPECT_EQ(motion.right_tmu, 5.0f);
  EXPECT_EQ(motion.right_description, "HOLD" + std::string(18, ' '));
  EXPECT_EQ(motion.right_motion, "G5     ");
  // Written back from what was read, every record is the same bytes.
  for (long n = 1; n <= 3; ++n) {
    Record image = blank_chart_record();
    const Record read = chart.read(n);
    encode_header(image, decode_header(read));
    encode_line(image, decode_line(read));
    EXPECT_EQ(image, read) << n;
  }
  chart.close();
}

TEST(ChartFiles, CountFileForms) {
  struct CountCase {
    const char* bytes;
    long n;  // 0 with code: the error
    int code;
  };
  const CountCase cases[] = {
      {"13\r\n", 13, 0}, {"  13\r\n", 13, 0}, {"13", 13, 0},       {"13\x1A", 13, 0},
      {"13,5", 13, 0},   {"ABC\r\n", 0, 0},   {"12.5\r\n", 12, 0}, {"", 0, 62},
      {"\x1A", 0, 62},   {"\r\n", 0, 62},     {"40000\r\n", 0, 6}, {"-1E30", 0, 6},
  };
  for (const CountCase& c : cases) {
    frontend::MemoryDisk disk;
    disk.put("PEC.DTA", std::string_view(c.bytes));
    frontend::FileTable files(disk);
    ChartFiles chart(files, "P");
    try {
      EXPECT_EQ(chart.open_existing(), c.n) << c.bytes;
      EXPECT_EQ(c.code, 0) << c.bytes;
    } catch (const frontend::RunError& e) {
      EXPECT_EQ(e.code(), c.code) << c.bytes;
    }
  }
}

TEST(ChartFiles, RecordNumbersOutsideTheFile) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  ChartFiles chart(files, "P");
  chart.open_chart_file();
  for (long n : {0L, -1L, kMaxChartRecordNumber + 1}) {
    try {
      chart.write(n, blank_chart_record());
      FAIL() << n;
    } catch (const frontend::RunError& e) {
      EXPECT_EQ(e.code(), 63) << n;
    }
    EXPECT_THROW(chart.read(n), frontend::RunError) << n;
  }
  EXPECT_EQ(disk.bytes("PEA.DTA").size(), 0u);
  chart.write(3, blank_chart_record());  // past the end: the file grows, the gap reads as zeros
  EXPECT_EQ(disk.bytes("PEA.DTA").size(), 3u * 197);
  EXPECT_EQ(chart.read(2), Record(197, 0));
  chart.close();
}

}  // namespace
}  // namespace mtm
