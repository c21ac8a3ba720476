// The journal's JSON form of every record layout and count file: texts as UTF-8 without
// their padding, singles as their shortest decimal, and every record back to its bytes
// after its text is written and read again.
#include "mtm/journal_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/files/record_fields.h"
#include "mtm/chart_file.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"

namespace {

using mtm::Json;
using mtm::ProjectFile;

// The record after its fields went through the JSON text and back.
frontend::Record through_text(ProjectFile file, long record, const frontend::Record& bytes) {
  const std::string text = mtm::fields_of_record(file, record, bytes).dump();
  return mtm::record_of_fields(file, record, Json::parse(text));
}

mtm::ChartLine line_with(float left_tmu, float right_tmu, std::string description) {
  return {std::move(description), 3, "R10C", left_tmu, right_tmu, "GRASP", -2, "G1A"};
}

frontend::Record line_record(const mtm::ChartLine& line) {
  frontend::Record r = mtm::blank_chart_record();
  mtm::encode_line(r, line);
  return r;
}

struct SingleCase {
  float value;
  const char* text;  // as the entry's text holds it
};

TEST(JournalFields, SinglesAreTheirShortestDecimalAndReadBackExactly) {
  const SingleCase cases[] = {{15.6f, "15.6"},
                              {0.1f, "0.1"},
                              {-0.0f, "-0.0"},
                              {0.5f, "0.5"},
                              {2.5f, "2.5"},
                              {1e-7f, "1e-07"},
                              {123456.7f, "123456.7"},
                              {3.4028235e38f, "3.4028235e+38"},
                              {16777216.0f, "16777216.0"}};
  for (const SingleCase& c : cases) {
    const frontend::Record bytes = line_record(line_with(c.value, 1, "X"));
    const Json fields = mtm::fields_of_record(ProjectFile::kChart, 2, bytes);
    EXPECT_EQ(fields["left_tmu"].dump(), c.text) << c.text;
    EXPECT_FALSE(fields.contains("bytes")) << c.text;
    const frontend::Record back = through_text(ProjectFile::kChart, 2, bytes);
    EXPECT_EQ(back, bytes) << c.text;
    EXPECT_EQ(std::signbit(mtm::decode_line(back).left_tmu), std::signbit(c.value)) << c.text;
  }
}

TEST(JournalFields, TextsAreUtf8OfThePcCharactersWithoutTheirPadding) {
  struct TextCase {
    std::string stored;
    const char* json;
  };
  const TextCase cases[] = {
      {"REACH", "\"REACH\""},
      {"  LEADING", "\"  LEADING\""},
      {"", "\"\""},
      {"QUOTE \" AND \\", "\"QUOTE \\\" AND \\\\\""},
      {"M\x81LLER \xE1", "\"MüLLER ß\""},
      {"\xB0\xC4\xFE", "\"░─■\""},
  };
  for (const TextCase& c : cases) {
    const frontend::Record bytes = line_record(line_with(1, 2, c.stored));
    const Json fields = mtm::fields_of_record(ProjectFile::kChart, 2, bytes);
    EXPECT_EQ(fields["left_description"].dump(), c.json) << c.json;
    EXPECT_FALSE(fields.contains("bytes")) << c.json;
    EXPECT_EQ(through_text(ProjectFile::kChart, 2, bytes), bytes) << c.json;
  }
}

TEST(JournalFields, ARecordTheFieldsCannotDescribeCarriesItsBytes) {
  frontend::Record nul_in_text = line_record(line_with(1, 2, "AB"));
  nul_in_text[114] = 0;  // inside the left description
  frontend::Record not_a_number = line_record(line_with(1, 2, "NAN"));
  frontend::put_single(not_a_number, 145, 5, std::numeric_limits<float>::quiet_NaN());
  frontend::Record spare_bytes = line_record(line_with(1, 2, "SPARE"));
  spare_bytes[196] = 'Z';
  frontend::Record header_with_line = mtm::blank_chart_record();
  mtm::encode_header(header_with_line, {"PART", "1", "D", "OP", "AN", "DATE"});
  header_with_line[135] = 7;  // a frequency inside the header record
  const std::pair<long, frontend::Record> cases[] = {
      {2, nul_in_text}, {2, not_a_number}, {2, spare_bytes}, {1, header_with_line}};
  for (const auto& [record, bytes] : cases) {
    const Json fields = mtm::fields_of_record(ProjectFile::kChart, record, bytes);
    EXPECT_TRUE(fields.contains("bytes")) << fields.dump();
    EXPECT_EQ(through_text(ProjectFile::kChart, record, bytes), bytes) << fields.dump();
  }
}

TEST(JournalFields, EveryLayoutNamesItsFieldsAndGoesBackToItsBytes) {
  frontend::Record header = mtm::blank_chart_record();
  mtm::encode_header(header, {"GEAR HOUSING", "4711-A", "D12", "ASSEMBLE", "J. SMITH", "03/15/91"});
  mtm::Observation o;
  o.part_name = "COVER";
  o.completions = 12.5f;
  o.duration = "8H";
  o.categories[mtm::kRemarks] = {"FIRST", "", "THIRD"};
  const struct {
    ProjectFile file;
    long record;
    frontend::Record bytes;
    const char* field;
    const char* json;
  } cases[] = {
      {ProjectFile::kChart, 1, header, "part_number", "\"4711-A\""},
      {ProjectFile::kChart, 7, line_record(line_with(4.5f, 0, "R")), "right_frequency", "-2"},
      {ProjectFile::kFacilities, 1,
       mtm::encode_facilities({"AUSTIN, TX", "PLANT 2", "1 MAIN ST", "01/02/91", "R. ROE", "555-0100"}),
       "telephone", "\"555-0100\""},
      {ProjectFile::kObservation, 1, mtm::encode_observation(o), "remarks", "[\"FIRST\",\"\",\"THIRD\"]"},
      {ProjectFile::kSummary, 3, mtm::encode_summary({"ELEMENT A", 123.4f, 15, 0.5f}), "allowance", "15"},
  };
  for (const auto& c : cases) {
    const Json fields = mtm::fields_of_record(c.file, c.record, c.bytes);
    EXPECT_EQ(fields[c.field].dump(), c.json) << fields.dump();
    EXPECT_FALSE(fields.contains("bytes")) << fields.dump();
    EXPECT_EQ(through_text(c.file, c.record, c.bytes), c.bytes) << fields.dump();
  }
}

TEST(JournalFields, CountFilesAndWholeFilesGoBackToTheirBytes) {
  const struct {
    std::string bytes;
    const char* json;
  } counts[] = {{"12\r\n", "{\"count\":12}"},
                {"0\r\n", "{\"count\":0}"},
                {" 5\r\n", "{\"text\":\" 5\\r\\n\"}"},
                {"12", "{\"text\":\"12\"}"},
                {std::string("\x81\0", 2), "{\"hex\":\"8100\"}"},
                {"", "{\"text\":\"\"}"}};
  for (const auto& c : counts) {
    const mtm::Bytes bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(mtm::fields_of_count(bytes).dump(), c.json);
    EXPECT_EQ(mtm::count_of_fields(Json::parse(mtm::fields_of_count(bytes).dump())), bytes) << c.json;
  }
  // A chart of two records and a partial third; a missing file.
  mtm::Bytes chart = line_record(line_with(1, 2, "ONE"));
  const frontend::Record two = line_record(line_with(3, 4, "TWO"));
  chart.insert(chart.end(), two.begin(), two.end());
  chart.insert(chart.end(), {'P', 'A', 0});
  const Json file = mtm::json_of_file(ProjectFile::kChart, chart);
  EXPECT_EQ(file["records"].size(), 2u);
  EXPECT_EQ(file["tail"], "504100");
  EXPECT_EQ(mtm::file_of_json(ProjectFile::kChart, Json::parse(file.dump())), chart);
  EXPECT_TRUE(mtm::json_of_file(ProjectFile::kSummary, std::nullopt).is_null());
  EXPECT_EQ(mtm::file_of_json(ProjectFile::kSummary, nullptr), std::nullopt);
}

TEST(JournalFields, ForeignFieldValuesGiveARecordOfItsLengthWithoutAFault) {
  const char* foreign[] = {"{}",
                           "{\"left_tmu\":\"x\",\"left_frequency\":1e300}",
                           "{\"bytes\":\"zz\"}",
                           "{\"left_description\":\"\\u263a\\u4e00\\ud83d\\ude00\"}",
                           "[]",
                           "null"};
  for (const char* text : foreign) {
    for (ProjectFile file : mtm::kProjectFiles) {
      if (mtm::record_length(file) == 0) continue;
      EXPECT_EQ(mtm::record_of_fields(file, 2, Json::parse(text)).size(), mtm::record_length(file)) << text;
    }
  }
  // A character the PC set lacks becomes "?"; one it holds is stored as its byte.
  const frontend::Record r = mtm::record_of_fields(ProjectFile::kChart, 2, Json::parse(foreign[3]));
  EXPECT_EQ(mtm::decode_line(r).left_description.substr(0, 3), "\x01??");
}

}  // namespace
