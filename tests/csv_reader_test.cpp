// The CSV reader: one case per dialect (separators, line ends, BOM, quotes, comments), one
// per fault with the position it names, and the decimal-point and decimal-comma numbers.
#include "frontend/tables/csv_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frontend {
namespace {

// A record's fields as "text@line:column", quoted fields marked with q.
std::string fields_of(const CsvRecord& record) {
  std::string shown;
  for (const CsvField& f : record.fields) {
    if (!shown.empty()) shown += "|";
    shown += f.text + "@" + std::to_string(f.position.line) + ":" + std::to_string(f.position.column) +
             (f.quoted ? "q" : "");
  }
  return shown;
}

struct DialectCase {
  const char* name;
  std::string text;
  bool comments;
  char separator;
  std::vector<std::string> records;
};

TEST(CsvReader, ReadsEachDialect) {
  const DialectCase cases[] = {
      {"comma, LF", "code,tmu\nR10A,10.5\n", false, ',', {"code@1:1|tmu@1:6", "R10A@2:1|10.5@2:6"}},
      {"comma, CR LF, no final line end", "a,b\r\nc,d", false, ',', {"a@1:1|b@1:3", "c@2:1|d@2:3"}},
      {"semicolon from the header row",
       "a;b,c;d\n1,5;2;3\n",
       false,
       ';',
       {"a@1:1|b,c@1:3|d@1:7", "1,5@2:1|2@2:5|3@2:7"}},
      {"a tie keeps the comma", "a,b;c\n", false, ',', {"a@1:1|b;c@1:3"}},
      {"separators inside quotes do not count", "\"a;b;c\",d\n", false, ',', {"a;b;c@1:1q|d@1:9"}},
      {"byte order mark taken off, columns after it", "\xEF\xBB\xBFx,y\n", false, ',', {"x@1:1|y@1:3"}},
      {"quoted: doubled quotes, separator, line end inside",
       "\"say \"\"hi\"\"\",\"1,2\",\"two\r\nlines\"\r\nz\r\n",
       false,
       ',',
       {"say \"hi\"@1:1q|1,2@1:14q|two\r\nlines@1:20q", "z@3:1"}},
      {"empty fields and a blank line", "a,,b\n\n,\n", false, ',', {"a@1:1|@1:3|b@1:4", "@2:1", "@3:1|@3:2"}},
      {"columns count characters, not bytes",
       "\xC3\xA9t\xC3\xA9,x\n",
       false,
       ',',
       {"\xC3\xA9t\xC3\xA9@1:1|x@1:5"}},
      {"comments before and between records",
       "# note, here\nk,v\n#x\n1,2\n",
       true,
       ',',
       {"k@2:1|v@2:3", "1@4:1|2@4:3"}},
      {"without comment lines a # is text", "#a,b\n", false, ',', {"#a@1:1|b@1:4"}},
      {"a # inside a field is text", "k,v\n1,#2\n", true, ',', {"k@1:1|v@1:3", "1@2:1|#2@2:3"}},
      {"empty text", "", false, ',', {}},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvDocument document = read_csv(c.text, {.comment_lines = c.comments});
    EXPECT_EQ(document.separator, c.separator);
    EXPECT_EQ(document.decimal_mark, c.separator == ';' ? ',' : '.');
    std::vector<std::string> records;
    for (const CsvRecord& r : document.records) records.push_back(fields_of(r));
    EXPECT_EQ(records, c.records);
  }
}

TEST(CsvReader, RecordsKnowTheirLineAndBlankness) {
  const CsvDocument document = read_csv("a,b\n\"x\ny\",1\n,\nlast,\n");
  ASSERT_EQ(document.records.size(), 4u);
  EXPECT_EQ(document.records[1].line, 2);
  EXPECT_EQ(document.records[2].line, 4);
  EXPECT_TRUE(document.records[2].is_blank());
  EXPECT_FALSE(document.records[3].is_blank());
  EXPECT_EQ(document.records[3].fields.size(), 2u);
}

struct FaultCase {
  const char* name;
  std::string text;
  long line;
  long column;
  const char* reason;
};

TEST(CsvReader, NamesEachFaultWithItsPosition) {
  const FaultCase cases[] = {
      {"quote inside an unquoted field", "a,b\nx,y\"z\n", 2, 4,
       "a double quote inside a field that does not begin with one"},
      {"text after a closing quote", "a,\"b\"c\n", 1, 6, "text after the closing quote of a field"},
      {"quoted field never closes", "a,b\nc,\"d\ne\n", 2, 3, "a quoted field that never closes"},
      {"lone carriage return", "a,b\rc\n", 1, 4, "a carriage return not followed by a line feed"},
      {"lone carriage return after quotes", "\"a\"\rb\n", 1, 4,
       "a carriage return not followed by a line feed"},
      {"bytes that are not UTF-8", "a,b\nc,\xFF\n", 2, 3, "bytes that are not UTF-8"},
      {"an overlong form", "x\n\xC0\xAF\n", 2, 1, "bytes that are not UTF-8"},
      {"a surrogate", "ab\xED\xA0\x80", 1, 3, "bytes that are not UTF-8"},
      {"a sequence cut short", "\xE2\x82", 1, 1, "bytes that are not UTF-8"},
      {"a zero byte", std::string("a,b\n\0", 5), 2, 1, "a zero byte"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_csv(c.text);
      ADD_FAILURE() << "no error";
    } catch (const CsvSyntaxError& error) {
      EXPECT_EQ(error.position().line, c.line);
      EXPECT_EQ(error.position().column, c.column);
      EXPECT_EQ(error.reason(), c.reason);
      EXPECT_EQ(std::string(error.what()),
                std::to_string(c.line) + ":" + std::to_string(c.column) + ": " + c.reason);
    }
  }
}

struct NumberCase {
  const char* text;
  char mark;
  std::optional<double> value;
};

TEST(CsvReader, ReadsDecimalNumbersOfEachDialect) {
  const NumberCase cases[] = {
      {"10.5", '.', 10.5}, {"  -3 ", '.', -3},    {"+.25", '.', 0.25},  {"7.", '.', 7},
      {"1e3", '.', 1000},  {"2.5E-1", '.', 0.25}, {"10,5", ',', 10.5},  {"-0,125", ',', -0.125},
      {"10,5", '.', {}},   {"10.5", ',', {}},     {"1.234,5", ',', {}}, {"1,234.5", '.', {}},
      {"", '.', {}},       {"  ", '.', {}},       {".", '.', {}},       {"-", '.', {}},
      {"1e", '.', {}},     {"1e+", '.', {}},      {"abc", '.', {}},     {"12a", '.', {}},
      {"inf", '.', {}},    {"nan", '.', {}},      {"1e999", '.', {}},   {"0x10", '.', {}},
      {"1 2", '.', {}},    {"--1", '.', {}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + c.mark);
    EXPECT_EQ(read_decimal(c.text, c.mark), c.value);
  }
  EXPECT_TRUE(std::signbit(*read_decimal("-0", '.')));
  EXPECT_TRUE(std::signbit(*read_decimal_single("-0,0", ',')));
  EXPECT_EQ(read_decimal_single("0,1", ','), 0.1f);
  EXPECT_EQ(read_decimal_single("1e39", '.'), std::nullopt);
}

}  // namespace
}  // namespace frontend
