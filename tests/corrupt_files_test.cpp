// Corrupt and foreign project files under the reviews, the editing and the summarization:
// count files with text, negative or huge counts, truncated records, NUL bytes and bytes
// above 127 in text fields, numbers that are not numbers. Each is shown or refused through
// the error trap; nothing crashes and no file is written that the operator did not ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "chart_fixture.h"
#include "frontend/console/number_format.h"
#include "frontend/files/record_fields.h"
#include "harness.h"
#include "mtm/facilities.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"

namespace {

using testing_support::Harness;
using Files = std::map<std::string, std::vector<uint8_t>>;

Files files_of(const frontend::MemoryDisk& disk) {
  Files files;
  for (const std::string& name : disk.names()) files[name] = disk.bytes(name);
  return files;
}

std::vector<uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

// A chart line record whose fields are the given raw bytes.
std::vector<uint8_t> raw_line(std::string_view description, uint32_t left_tmu_bits, uint32_t right_tmu_bits) {
  frontend::Record r(mtm::kChartRecordLength, ' ');
  std::memcpy(r.data() + 113, description.data(), std::min<size_t>(description.size(), 22));
  std::memcpy(r.data() + 145, &left_tmu_bits, 4);
  std::memcpy(r.data() + 150, &right_tmu_bits, 4);
  frontend::put_int16(r, 135, 3, 1);
  frontend::put_int16(r, 177, 3, 1);
  return r;
}

constexpr uint32_t kNaN = 0x7FC00000;
constexpr uint32_t kInfinity = 0x7F800000;
constexpr uint32_t kFive = 0x40A00000;

struct BadInput {
  const char* name;
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> keys;  // after the project name; " " is a pause key
  int trap_code;                  // 0: no error expected
};

std::vector<uint8_t> chart_of(const std::vector<std::vector<uint8_t>>& lines) {
  std::vector<uint8_t> bytes(mtm::kChartRecordLength, ' ');
  for (const auto& line : lines) bytes.insert(bytes.end(), line.begin(), line.end());
  return bytes;
}

std::vector<uint8_t> summary_of(uint32_t tmu_bits, std::string_view name) {
  frontend::Record r(mtm::kSummaryRecordLength, ' ');
  std::memcpy(r.data(), name.data(), std::min<size_t>(name.size(), 22));
  std::memcpy(r.data() + 22, &tmu_bits, 4);
  frontend::put_int16(r, 28, 3, 10);
  frontend::put_single(r, 31, 5, 1);
  return r;
}

const std::vector<std::string> kReview = {"4", "N"};
const std::vector<std::string> kSummary = {"6", "", "2"};

TEST(CorruptFiles, ShownOrRefusedNeverCrashNeverWritten) {
  const std::vector<uint8_t> good_chart = chart_of({raw_line("A. GET", 0, 0), raw_line("REACH", kFive, 0)});
  const std::vector<uint8_t> high_bytes = chart_of({raw_line("\x80\xE9\xFF\x01\x1B\x07 END", kFive, 0)});
  const BadInput cases[] = {
      {"count file with text", {{"PEC.DTA", bytes_of("THIRTEEN\r\n")}, {"PEA.DTA", good_chart}}, kReview, 0},
      {"negative count", {{"PEC.DTA", bytes_of("-5\r\n")}, {"PEA.DTA", good_chart}}, kReview, 0},
      {"count beyond 16 bits", {{"PEC.DTA", bytes_of("99999999999\r\n")}, {"PEA.DTA", good_chart}}, {"4"}, 6},
      {"count of 1e38 in editing", {{"PEC.DTA", bytes_of("1E38")}, {"PEA.DTA", good_chart}}, {"3", "Y"}, 6},
      {"NUL bytes for a count", {{"PEC.DTA", bytes_of(std::string_view("\0\0\r\n", 4))}}, kReview, 0},
      {"count beyond a truncated chart",
       {{"PEC.DTA", bytes_of("9\r\n")},
        {"PEA.DTA", std::vector<uint8_t>(good_chart.begin(), good_chart.end() - 50)}},
       kReview,
       0},
      {"bytes above 127 and controls in a description",
       {{"PEC.DTA", bytes_of("2\r\n")}, {"PEA.DTA", high_bytes}},
       kReview,
       0},
      // A value that is not a number is an invalid operation (5), an infinite one an
      // overflow (6), as soon as a figure is formed from it.
      {"TMU that is not a number",
       {{"PEC.DTA", bytes_of("3\r\n")},
        {"PEA.DTA", chart_of({raw_line("NAN", kNaN, kFive), raw_line("INF", kInfinity, 0)})}},
       kReview,
       5},
      {"infinite TMU of one hand",
       {{"PEC.DTA", bytes_of("2\r\n")}, {"PEA.DTA", chart_of({raw_line("INF", kInfinity, 0)})}},
       kReview,
       6},
      {"summarization of a chart of infinities",
       {{"PEC.DTA", bytes_of("3\r\n")},
        {"PEA.DTA", chart_of({raw_line("H.", 0, 0), raw_line("INF", kInfinity, kInfinity)})}},
       {"5", "2", "Y", "10", "1", "1"},
       6},
      {"summary count of a billion", {{"PSC.DTA", bytes_of("1e9\r\n")}}, {"6"}, 6},
      {"summary count with text", {{"PSC.DTA", bytes_of("ABC\r\n")}}, kSummary, 0},
      {"summary TMU that is not a number",
       {{"PSC.DTA", bytes_of("3\r\n")},
        {"POS.DTA",
         [] {
           std::vector<uint8_t> b = summary_of(kNaN, "NAN");
           const std::vector<uint8_t> inf = summary_of(kInfinity, "\xE9\x00\xFF");
           b.insert(b.end(), inf.begin(), inf.end());
           return b;
         }()}},
       kSummary,
       5},
      {"observation record cut short, bytes above 127",
       {{"PSC.DTA", bytes_of("1\r\n")}, {"POE.DTA", bytes_of("\xE9\xFF\x00PART\x80")}},
       {"6", "", "1"},
       0},
      {"facilities record of 20 bytes", {{"PG.DTA", bytes_of("\xB0\xB1\xB2 CITY\x00\x00\xFF")}}, {"2"}, 0},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.skip_title_screens();
    for (const auto& [name, bytes] : c.files) h.disk.put(name, bytes);
    h.disk.put("POE.DTA", c.files.count("POE.DTA") ? c.files.at("POE.DTA") : std::vector<uint8_t>{});
    h.disk.put("POS.DTA", c.files.count("POS.DTA") ? c.files.at("POS.DTA") : std::vector<uint8_t>{});
    const Files before = files_of(h.disk);
    h.answer({"P"});
    for (const std::string& k : c.keys) h.type(k == " " ? k : k + "\r");
    EXPECT_FALSE(h.run(mtm::run_mtmanal));  // still waiting for a key: no crash, no hang
    if (c.trap_code != 0) {
      const std::string trap = "ERROR TYPE " + std::to_string(c.trap_code) + " ";
      EXPECT_EQ(h.text_at(10, 10, static_cast<int>(trap.size())), trap) << h.dump();
    } else {
      EXPECT_EQ(h.dump().find("ERROR TYPE"), std::string::npos) << h.dump();
    }
    Files after = files_of(h.disk);
    if (std::string(c.name).rfind("summarization", 0) == 0) {
      after.erase("POS.DTA");  // what the operator asked to write
      after.erase("PSC.DTA");
    }
    for (const auto& [name, bytes] : after) {
      if (before.count(name) != 0) {
        EXPECT_EQ(bytes, before.at(name)) << name << " was written";
      }
    }
  }
}

TEST(CorruptFiles, HighBytesAndNulsAreShownAsTheyAre) {
  Harness h;
  h.skip_title_screens();
  h.disk.put("PEC.DTA", bytes_of("2\r\n"));
  h.disk.put("PEA.DTA", chart_of({raw_line(std::string_view("\xE9\x00\xB0X", 4), kFive, 0)}));
  h.answer({"P", "4", "N"});
  EXPECT_FALSE(h.run(mtm::run_mtmanal));
  EXPECT_EQ(h.screen().cell(9, 1).ch, 0xE9);
  EXPECT_EQ(h.text_at(9, 2, 1), " ");  // NUL shows as a blank cell
  EXPECT_EQ(h.screen().cell(9, 3).ch, 0xB0);
  EXPECT_EQ(h.text_at(9, 4, 1), "X");
}

TEST(CorruptFiles, NumbersThatAreNotNumbersFormatWithoutFault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {nan, inf, -inf}) {
    EXPECT_FALSE(frontend::plain_number(v).empty());
    EXPECT_FALSE(frontend::format_picture("####.#", v).empty());
    EXPECT_FALSE(frontend::format_picture(" .######|", v).empty());
  }
}

}  // namespace
