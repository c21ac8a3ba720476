// Tables for spreadsheets: the RFC 4180 quoting of a field, records of the header's width,
// the decimal forms of numbers, and column widths from content.
#include <gtest/gtest.h>

#include "frontend/tables/csv_text.h"
#include "frontend/tables/table.h"
#include "frontend/tables/xlsx_workbook.h"

namespace {

// Quotes go round a field only for a comma, a quote or a line-break character, and inner quotes
// are doubled: SAY "HI" becomes "SAY ""HI""". Leading or trailing blanks and bytes above 0x7F do
// not cause quoting.
TEST(Tables, CsvFieldsQuotedOnlyWhereNeeded) {
  const std::pair<std::string, std::string> cases[] = {
      {"PLAIN", "PLAIN"},
      {"", ""},
      {" BLANKS ", " BLANKS "},
      {"A,B", "\"A,B\""},
      {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
      {"LF\n", "\"LF\n\""},
      {"\xC3\x87"
       "A",
       "\xC3\x87"
       "A"},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(frontend::csv_field(text), field) << text;
}

TEST(Tables, EveryRecordHasTheHeadersFields) {
  // The first row has one cell and the second none, so the missing fields must come out empty: two
  // commas in each record, whatever the row holds.
  const frontend::Table table{"T", {"A", "B", "C"}, {{frontend::text_cell("x")}, {}}};
  EXPECT_EQ(frontend::csv_text(table), "A,B,C\r\nx,,\r\n,,\r\n");
}

TEST(Tables, NumbersKeepTheirValueAndShortestForm) {
  EXPECT_EQ(frontend::single_cell(12.9f).text, "12.9");
  // 12.9f widened to double is about 12.8999996, which is what the number keeps; the text must
  // therefore be shortened as a float to give 12.9.
  EXPECT_EQ(frontend::single_cell(12.9f).number, static_cast<double>(12.9f));
  EXPECT_EQ(frontend::double_cell(0.1).text, "0.1");
  EXPECT_EQ(frontend::integer_cell(-32768).text, "-32768");
  EXPECT_EQ(frontend::single_cell(16.900002f, "0.0").format, "0.0");
}

TEST(Tables, ColumnsAsWideAsTheirContent) {
  const frontend::Table table{
      "T",
      {"TMU", "Description"},
      {{frontend::single_cell(12345.678f, "0.0"), frontend::text_cell("\xC3\x87"
                                                                      "ABCDEFGHIJKL")},
       {frontend::single_cell(-1, "0.0"), frontend::text_cell(std::string(200, 'X'))}}};
  // The width follows the formatted text, not the stored value: 12345.678 under "0.0" shows seven
  // characters, plus one makes 8.
  EXPECT_EQ(frontend::column_width(table, 0), 8);   // "12345.7" and a margin
  EXPECT_EQ(frontend::column_width(table, 1), 60);  // capped
  const frontend::Table narrow{"T",
                               {"A"},
                               {{frontend::text_cell("\xC3\x87"
                                                     "AB")}}};
  EXPECT_EQ(frontend::column_width(narrow, 0), 6);  // three characters, at least 6
}

}  // namespace
