// Tables for spreadsheets: the RFC 4180 quoting of a field, records of the header's width,
// the decimal forms of numbers and their values, the formula guard, the footer, and column
// widths from content.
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

// A number's value is what its decimal form reads as, so that a workbook holds 15.6 where
// the CSV text says 15.6 (not the single's binary value 15.600000381...).
TEST(Tables, NumbersAreTheValueOfTheirShortestDecimal) {
  struct Case {
    frontend::TableCell cell;
    std::string text;
    double number;
  };
  const Case cases[] = {
      {frontend::single_cell(15.6f), "15.6", 15.6},
      {frontend::single_cell(12.9f), "12.9", 12.9},
      {frontend::single_cell(0.00036409998f), "0.00036409998", 0.00036409998},
      {frontend::single_cell(1e8f), "1e+08", 1e8},
      {frontend::single_cell(-0.5f), "-0.5", -0.5},
      {frontend::computed_cell(0.1), "0.1", 0.1},
      {frontend::computed_cell(5.5 * 0.0006), "0.0033", 0.0033},  // 0.0032999999999999995 computed
      {frontend::computed_cell(5.5 * 0.036), "0.198", 0.198},
      {frontend::computed_cell(1000.0000000000001), "1000", 1000},
      {frontend::computed_cell(1.0 / 3), "0.333333333333333", 0.333333333333333},
      {frontend::integer_cell(-32768), "-32768", -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell.text, c.text);
    EXPECT_EQ(c.cell.number, c.number) << c.text;
    EXPECT_EQ(c.cell.kind, frontend::TableCell::Kind::kNumber);
  }
  EXPECT_NE(frontend::single_cell(15.6f).number, static_cast<double>(15.6f));
  EXPECT_EQ(frontend::single_cell(16.900002f, "0.0").format, "0.0");
}

// Texts a spreadsheet would run as formulas get an apostrophe; numbers never do; and the
// guard comes off again for every text, those that begin with apostrophes included.
TEST(Tables, FormulaGuardAndItsInverse) {
  const std::pair<std::string, std::string> cases[] = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"+SUM(1)", "'+SUM(1)"},
      {"-1", "'-1"},
      {"@A1", "'@A1"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "'\rCR"},
      {"'=ALREADY", "''=ALREADY"},  // else taking the guard off would change it
      {"''-", "'''-"},
      {"'PLAIN", "'PLAIN"},
      {"'", "'"},
      {"", ""},
      {"A=B", "A=B"},
      {" =LEAD", " =LEAD"},
      {"\nLF", "\nLF"},
  };
  for (const auto& [text, guarded] : cases) {
    EXPECT_EQ(frontend::formula_guarded(text), guarded) << text;
    EXPECT_EQ(frontend::formula_unguarded(guarded), text) << guarded;
  }
  const frontend::Table table{
      "T",
      {"A", "B", "C"},
      {{frontend::text_cell("=1+1"), frontend::single_cell(-2.5f), frontend::text_cell("-2.5, said he")}}};
  EXPECT_EQ(frontend::csv_text(table), "A,B,C\r\n'=1+1,-2.5,\"'-2.5, said he\"\r\n");
}

TEST(Tables, FooterAfterOneBlankRow) {
  frontend::Table table{"T", {"A", "B"}, {{frontend::integer_cell(1)}, {frontend::integer_cell(2)}}};
  EXPECT_EQ(frontend::csv_text(table), "A,B\r\n1,\r\n2,\r\n");
  table.footer = {{frontend::text_cell("TOTAL"), frontend::integer_cell(3)}};
  EXPECT_EQ(frontend::csv_text(table), "A,B\r\n1,\r\n2,\r\n,\r\nTOTAL,3\r\n");
  EXPECT_EQ(frontend::written_rows(table).size(), 4u);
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
