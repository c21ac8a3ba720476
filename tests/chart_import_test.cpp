// A chart coming in from a spreadsheet: decimal texts rounded as typed answers are, the
// formula guard taken off, texts in the PC character set; a table of rows per rule and per
// problem (every problem of a grid listed at its cell); the header sheet; lines stored byte
// for byte as chart entry stores the same typed values; and charts exported as a workbook,
// or as the texts of their CSV fields, coming back unchanged.
#include "mtm/chart_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "chart_fixture.h"
#include "frontend/console/answers.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/tables/csv_text.h"
#include "frontend/tables/xlsx_workbook.h"
#include "mtm/chart_entry.h"
#include "mtm/project_export.h"
#include "posix_fixture.h"

namespace {

using mtm::ImportGrid;
using Records = std::vector<std::vector<std::string>>;

bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ChartImport, DecimalsRoundedOnceAsTypedAnswersAre) {
  const char* typed[] = {"15.6",         "0.1",      "-0",
                         "12.9",         "1e-50",    "1E-40",
                         "3.4028235e38", "16777217", "1.00000005960464477539062500000000001",
                         "+7",           ".5",       "5.",
                         " 2.5 ",        "-32768"};
  for (const char* text : typed) {
    const std::optional<float> value = mtm::decimal_single(text, false);
    ASSERT_TRUE(value) << text;
    EXPECT_TRUE(same_bits(*value, frontend::numeric_answer(text))) << text;
  }
  EXPECT_TRUE(same_bits(*mtm::decimal_single("12,9", true), frontend::numeric_answer("12.9")));
  EXPECT_TRUE(same_bits(*mtm::decimal_single("-0,5e1", true), -5.0f));
  EXPECT_TRUE(same_bits(*mtm::decimal_single("12.9", true), frontend::numeric_answer("12.9")));
  const std::pair<const char*, bool> refused[] = {
      {"", false},     {"abc", false}, {"1.5x", false},  {"1,5", false}, {"1.2.3", false},
      {"1,2.3", true}, {"1e", false},  {"&H10", false},  {"inf", false}, {"nan", false},
      {"1e39", false}, {"- 1", false}, {"1 000", false}, {"e5", false},  {"3.4028236e38", false},
      {".", false},    {"1e+", false},
  };
  for (const auto& [text, comma] : refused) EXPECT_FALSE(mtm::decimal_single(text, comma)) << text;
}

TEST(ChartImport, TheFormulaGuardTakenOff) {
  const std::pair<std::string, std::string> cases[] = {
      {"'=SUM(A1)", "=SUM(A1)"},
      {"'+1", "+1"},
      {"'-REACH", "-REACH"},
      {"'@X", "@X"},
      {"'\tTAB", "\tTAB"},
      {"'\rCR", "\rCR"},
      {"''=X", "'=X"},
      {"'''-X", "''-X"},
      {"'PLAIN", "'PLAIN"},
      {"'", "'"},
      {"''", "''"},
      {"=X", "=X"},
      {"", ""},
      {"PLAIN", "PLAIN"},
  };
  for (const auto& [field, text] : cases) EXPECT_EQ(frontend::formula_unguarded(field), text) << field;
}

TEST(ChartImport, TextsInThePcCharacterSet) {
  EXPECT_EQ(mtm::pc_text("\xC3\x87"
                         "A \xE2\x97\x8B"),
            "\x80"
            "A \x09");  // Ç, a blank (byte 32, not 0) and the glyph of byte 9
  std::u32string missing;
  EXPECT_FALSE(mtm::pc_text("\xE2\x82\xAC and \xE2\x82\xAC\t", &missing));
  EXPECT_EQ(missing, U"\u20AC\t");
  const char* not_utf8[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "A\x80"};
  for (const char* text : not_utf8) {
    missing.clear();
    EXPECT_FALSE(mtm::pc_text(text, &missing)) << text;
    EXPECT_TRUE(missing.empty());
  }
}

// The eight chart columns in another order, among computed ones, as a user might head them.
const std::vector<std::string> kHeaderRow = {
    "Record",    "left DESCRIPTION", "Left  frequency", "LeftMotion",        "Left TMU",
    "Right TMU", "Right motion",     "Right frequency", "Right description", "Line TMU"};

std::vector<std::string> row_of(const std::string& ld, const std::string& lf, const std::string& lm,
                                const std::string& lt, const std::string& rt = "", const std::string& rm = "",
                                const std::string& rf = "", const std::string& rd = "") {
  return {"", ld, lf, lm, lt, rt, rm, rf, rd, ""};
}

std::optional<float> card(std::string_view code) {
  if (code == "R10C") return 12.9f;
  if (code == "G1A") return 2.0f;
  return std::nullopt;
}

mtm::ImportedChart import_rows(const Records& rows, bool decimal_comma = false,
                               const mtm::TmuLookup& lookup = card) {
  Records records{kHeaderRow};
  records.insert(records.end(), rows.begin(), rows.end());
  return mtm::import_chart(mtm::csv_grid("chart.csv", records, decimal_comma), nullptr, lookup);
}

std::vector<std::string> problem_lines(const mtm::ImportedChart& chart) {
  std::vector<std::string> out;
  for (const mtm::ImportProblem& p : chart.problems) out.push_back(p.line());
  return out;
}

struct LineCase {
  const char* what;
  std::vector<std::string> row;
  mtm::ChartLine expected;
};

TEST(ChartImport, EachRuleOfALine) {
  const float f129 = frontend::numeric_answer("12.9");
  const LineCase cases[] = {
      {"texts and numbers as written",
       row_of("REACH, TO BOLT", "2", "R10C", "12.9", "1.9", "G5", "-3", "HOLD"),
       {"REACH, TO BOLT", 2, "R10C", f129, frontend::numeric_answer("1.9"), "HOLD", -3, "G5"}},
      {"an empty frequency is 0", row_of("GRASP", "", "G1A", "2"), {"GRASP", 0, "G1A", 2, 0, "", 0, ""}},
      {"a heading: empty TMU beside empty motions",
       row_of("A. GET PART", "", "", ""),
       {"A. GET PART", 0, "", 0, 0, "", 0, ""}},
      {"an empty TMU beside a motion from the card",
       row_of("REACH", "1", "R10C", "", "", "G1A"),
       {"REACH", 1, "R10C", 12.9f, 2.0f, "", 0, "G1A"}},
      {"a TMU given beside a motion wins over the card",
       row_of("REACH", "1", "R10C", "0"),
       {"REACH", 1, "R10C", 0, 0, "", 0, ""}},
      {"whole numbers in any decimal form",
       row_of("", "3.0", "", "", "", "", "1e4"),
       {"", 3, "", 0, 0, "", 10000, ""}},
      {"frequency limits",
       row_of("", "-32768", "", "", "", "", "32767"),
       {"", -32768, "", 0, 0, "", 32767, ""}},
      {"texts filling their fields, trailing blanks beyond",
       row_of("1234567890123456789012   ", "", "1234567", "1", "", "", "", "  LEADING"),
       {"1234567890123456789012", 0, "1234567", 1, 0, "  LEADING", 0, ""}},
      {"the formula guard taken off",
       row_of("'=A1+B1", "", "'-R10", "'-0.5"),
       {"=A1+B1", 0, "-R10", -0.5f, 0, "", 0, ""}},
      {"PC characters",
       row_of("\xC3\x87OVER \xC2\xBD", "", "\xE2\x99\xAA", "1"),
       {"\x80OVER \xAB", 0, "\x0D", 1, 0, "", 0, ""}},
      {"-0 kept", row_of("", "-0", "", "-0"), {"", 0, "", -0.0f, 0, "", 0, ""}},
  };
  for (const LineCase& c : cases) {
    const mtm::ImportedChart chart = import_rows({c.row});
    ASSERT_EQ(problem_lines(chart), std::vector<std::string>{}) << c.what;
    ASSERT_EQ(chart.lines.size(), 1u) << c.what;
    frontend::Record got = mtm::blank_chart_record(), want = mtm::blank_chart_record();
    mtm::encode_line(got, chart.lines[0]);
    mtm::encode_line(want, c.expected);
    EXPECT_EQ(got, want) << c.what;
  }
}

TEST(ChartImport, DecimalCommasWithSemicolons) {
  const mtm::ImportedChart chart = import_rows({row_of("", "2", "", "12,9", "0,5")}, true);
  ASSERT_TRUE(chart.valid());
  EXPECT_TRUE(same_bits(chart.lines[0].left_tmu, frontend::numeric_answer("12.9")));
  EXPECT_EQ(chart.lines[0].right_tmu, 0.5f);
  EXPECT_EQ(problem_lines(import_rows({row_of("", "", "", "12,9")})),
            std::vector<std::string>{"chart.csv:2:5: Left TMU: '12,9' is not a number"});
}

struct ProblemCase {
  const char* what;
  std::vector<std::string> row;
  std::vector<std::string> problems;
};

TEST(ChartImport, EveryProblemOfALineAtItsCell) {
  const ProblemCase cases[] = {
      {"frequency not whole",
       row_of("", "2.5", "", ""),
       {"chart.csv:2:3: Left frequency: '2.5' is not a whole number"}},
      {"frequency out of range",
       row_of("", "", "", "", "", "", "40000"),
       {"chart.csv:2:8: Right frequency: '40000' is outside -32768 to 32767"}},
      {"frequency not a number",
       row_of("", "TWO", "", ""),
       {"chart.csv:2:3: Left frequency: 'TWO' is not a number"}},
      {"TMU not a number",
       row_of("", "", "", "12.9 TMU"),
       {"chart.csv:2:5: Left TMU: '12.9 TMU' is not a number"}},
      {"TMU beyond single",
       row_of("", "", "", "", "1e39"),
       {"chart.csv:2:6: Right TMU: '1e39' is beyond the range of single precision"}},
      {"description too long",
       row_of("12345678901234567890123", "", "", ""),
       {"chart.csv:2:2: Left description: 23 characters, at most 22 fit"}},
      {"motion too long",
       row_of("", "", "", "", "", "R10C-LONG"),
       {"chart.csv:2:7: Right motion: 9 characters, at most 7 fit"}},
      {"characters outside the set",
       row_of("\xE2\x82\xAC"
              "5 \xE2\x82\xAC\t",
              "", "", ""),
       {"chart.csv:2:2: Left description: the PC character set has no '\xE2\x82\xAC' (U+20AC), U+0009"}},
      {"not UTF-8",
       row_of("", "", "", "", "", "", "", "\xC3("),
       {"chart.csv:2:9: Right description: not UTF-8 text"}},
      {"motion not on the card",
       row_of("", "", "M99", ""),
       {"chart.csv:2:5: Left TMU: empty, and the data card has no motion M99"}},
      {"all at once, in the order of the cells",
       row_of("12345678901234567890123", "1.5", "TOO LONG", "X", "", "NOCODE"),
       {"chart.csv:2:2: Left description: 23 characters, at most 22 fit",
        "chart.csv:2:3: Left frequency: '1.5' is not a whole number",
        "chart.csv:2:4: Left motion: 8 characters, at most 7 fit",
        "chart.csv:2:5: Left TMU: 'X' is not a number",
        "chart.csv:2:6: Right TMU: empty, and the data card has no motion NOCODE"}},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(problem_lines(import_rows({c.row})), c.problems) << c.what;
  }
  EXPECT_EQ(problem_lines(import_rows({row_of("", "", "R10C", "")}, false, nullptr)),
            std::vector<std::string>{
                "chart.csv:2:5: Left TMU: empty beside the motion R10C, and no data card is used"});
}

TEST(ChartImport, RowsAndColumns) {
  // Rows without chart cells are no lines; problems name rows as the file counts them.
  const Records rows = {{"1", "", "", "", "", "", "", "", "", "99"}, {}, row_of("", "X", "", "")};
  EXPECT_EQ(problem_lines(import_rows(rows)),
            std::vector<std::string>{"chart.csv:4:3: Left frequency: 'X' is not a number"});
  EXPECT_EQ(import_rows({{}, row_of("A", "", "", ""), {}}).lines.size(), 1u);

  const Records missing = {{"Left description", "Left TMU", "left tmu", "Right TMU"}};
  EXPECT_EQ(problem_lines(mtm::import_chart(mtm::csv_grid("c.csv", missing, false), nullptr, card)),
            (std::vector<std::string>{
                "c.csv:1:3: a second column Left TMU", "c.csv:1:1: no column Left frequency",
                "c.csv:1:1: no column Left motion", "c.csv:1:1: no column Right motion",
                "c.csv:1:1: no column Right frequency", "c.csv:1:1: no column Right description"}));
  EXPECT_EQ(problem_lines(mtm::import_chart(mtm::csv_grid("c.csv", {{}, {""}}, false), nullptr, card)),
            std::vector<std::string>{"c.csv:1:1: no header row naming the chart's columns"});
}

TEST(ChartImport, AtMost998Lines) {
  const Records full(998, row_of("R", "1", "R10C", "1"));
  EXPECT_TRUE(import_rows(full).valid());
  Records over = full;
  over.push_back(row_of("R", "1", "R10C", "1"));
  over.push_back(row_of("R", "1", "R10C", "1"));
  EXPECT_EQ(problem_lines(import_rows(over)),
            std::vector<std::string>{"chart.csv:1000:2: a chart holds at most 998 lines; this is line 999"});
}

TEST(ChartImport, TheHeaderFromFieldValueRows) {
  const Records header = {{"Field", "Value"},
                          {"Part names", "GEAR HOUSING"},
                          {"PART NUMBER", "'-4711"},
                          {""},
                          {"analyst's name", "J. SM\xC3\xAFTH"},
                          {"Date", "03/15/91"}};
  const Records lines = {kHeaderRow};
  const ImportGrid header_grid = mtm::csv_grid("h.csv", header, false);
  const mtm::ImportedChart chart =
      mtm::import_chart(mtm::csv_grid("c.csv", lines, false), &header_grid, card);
  ASSERT_EQ(problem_lines(chart), std::vector<std::string>{});
  EXPECT_EQ(chart.header.part_names, "GEAR HOUSING");
  EXPECT_EQ(chart.header.part_number, "-4711");
  EXPECT_EQ(chart.header.department, "");
  EXPECT_EQ(chart.header.analyst, "J. SM\x8BTH");
  EXPECT_EQ(chart.header.date, "03/15/91");

  const Records bad = {{"Part names", "GEAR"},
                       {"Shift", "2"},
                       {"part names", "AGAIN"},
                       {"Department", "D1234X"},
                       {"Date", "2024-01-31"}};
  const ImportGrid bad_grid = mtm::csv_grid("h.csv", bad, false);
  EXPECT_EQ(problem_lines(mtm::import_chart(mtm::csv_grid("c.csv", lines, false), &bad_grid, card)),
            (std::vector<std::string>{"h.csv:2:1: no header field is named 'Shift'",
                                      "h.csv:3:1: Part names is given a second time (first in row 1)",
                                      "h.csv:4:2: Department: 6 characters, at most 5 fit",
                                      "h.csv:5:2: Date: 10 characters, at most 8 fit"}));
  EXPECT_EQ(mtm::import_chart(mtm::csv_grid("c.csv", lines, false), nullptr, card).header.part_names, "");
}

frontend::XlsxCell xlsx_cell(long row, int column, frontend::XlsxCell::Kind kind, std::string text,
                             double number = 0) {
  return {row, column, kind, std::move(text), number};
}

TEST(ChartImport, SheetCellsOfEveryKind) {
  using K = frontend::XlsxCell::Kind;
  frontend::XlsxSheet sheet{"My chart", {}};
  for (int c = 0; c < 8; ++c)
    sheet.cells.push_back(xlsx_cell(3, c + 2, K::kText, kHeaderRow[static_cast<size_t>(c) + 1]));
  const std::vector<frontend::XlsxCell> line = {
      xlsx_cell(4, 2, K::kNumber, "", 100), xlsx_cell(4, 3, K::kNumber, "", 2),
      xlsx_cell(4, 4, K::kBoolean, "", 1),  xlsx_cell(4, 5, K::kNumber, "", 15.600000381469727),
      xlsx_cell(4, 6, K::kNumber, "", 0.1), xlsx_cell(4, 9, K::kText, "'=NOT A FORMULA")};
  sheet.cells.insert(sheet.cells.end(), line.begin(), line.end());
  const mtm::ImportedChart chart = mtm::import_chart(mtm::sheet_grid("book.xlsx", sheet), nullptr, card);
  ASSERT_EQ(problem_lines(chart), std::vector<std::string>{});
  frontend::Record got = mtm::blank_chart_record(), want = mtm::blank_chart_record();
  mtm::encode_line(got, chart.lines.at(0));
  mtm::encode_line(want, {"100", 2, "TRUE", 15.6f, 0.1f, "'=NOT A FORMULA", 0, ""});
  EXPECT_EQ(got, want);

  sheet.cells.resize(8);
  sheet.cells.push_back(xlsx_cell(14, 3, K::kBoolean, "", 0));
  sheet.cells.push_back(xlsx_cell(14, 5, K::kError, "#DIV/0!"));
  sheet.cells.push_back(xlsx_cell(14, 9, K::kError, "#N/A"));
  EXPECT_EQ(problem_lines(mtm::import_chart(mtm::sheet_grid("book.xlsx", sheet), nullptr, card)),
            (std::vector<std::string>{
                "book.xlsx: 'My chart'!C14: Left frequency: a TRUE or FALSE value, not a number",
                "book.xlsx: 'My chart'!E14: Left TMU: the cell holds the error value #DIV/0!",
                "book.xlsx: 'My chart'!I14: Right description: the cell holds the error value #N/A"}));
}

// Stored lines are the bytes chart entry stores for the same answers typed at its prompts.
TEST(ChartImport, StoredAsChartEntryStoresTheSameTypedValues) {
  const std::vector<std::string> typed[] = {
      {"REACH TO BOLT", "2", "R10C", "12.9", "1.9", "G5", "-3", "HOLD"},
      {"", "32767", "M14B", "0.30000001", "1e-50", "", "-32768", ""},
      {"A. HEADING", "", "", "", "", "", "", ""},
      {"X", "1e2", "P1SE", "3.4028235e38", "-0", "RL1", "0", "Y"},
  };
  for (const auto& t : typed) {
    const mtm::ImportedChart chart = import_rows({row_of(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7])});
    ASSERT_TRUE(chart.valid()) << t[0];
    mtm::TypedChartLine line{t[0],
                             frontend::numeric_answer(t[1]),
                             t[2],
                             frontend::numeric_answer(t[3]),
                             frontend::numeric_answer(t[4]),
                             t[5],
                             frontend::numeric_answer(t[6]),
                             t[7]};
    frontend::Record entry = mtm::blank_chart_record(), imported = mtm::blank_chart_record();
    mtm::encode_line(entry, mtm::as_stored(line));
    mtm::encode_line(imported, chart.lines.at(0));
    EXPECT_EQ(imported, entry) << t[0];
  }
}

// A chart of odd values: halves, -0, the 16-bit limits, all 95 printable characters, a
// heading with blanks only, TMU values with long decimal forms.
std::vector<mtm::ChartLine> odd_lines() {
  std::string printable;
  for (char ch = ' '; ch <= '~'; ++ch) printable += ch;
  std::vector<mtm::ChartLine> lines;
  for (size_t at = 0; at < printable.size(); at += 22) {
    const std::string part = printable.substr(at, 22);
    lines.push_back(
        {part, 1, part.substr(0, 7), 0.5f, -0.0f, part, -1, part.substr(part.size() > 7 ? 7 : 0, 7)});
  }
  lines.push_back({"", 0, "", 0, 0, "", 0, ""});
  lines.push_back({"A. \x80\x9A\xE1\xFE", 32767, "R10C", 12.9f, 1.0f / 3, "=SUM()", -32768, "-R"});
  lines.push_back({"'=X", 2, "@Y", 16777216.0f, 1e-30f, "+5", 3, "\tT"});
  return lines;
}

// The Chart table of an exported project holding `lines`.
frontend::Table exported_chart(const std::vector<mtm::ChartLine>& lines) {
  frontend::MemoryDisk disk;
  chart_fixture::put_chart(disk, "P1", chart_fixture::sample_header(), lines);
  frontend::ReadOnlyDisk read_only(disk);
  frontend::FileTable files(read_only);
  for (frontend::Table& table : mtm::project_tables(files, "P1")) {
    if (table.name == "Chart") return table;
  }
  return {};
}

void expect_same_records(const std::vector<mtm::ChartLine>& original, const mtm::ImportedChart& chart) {
  ASSERT_EQ(problem_lines(chart), std::vector<std::string>{});
  ASSERT_EQ(chart.lines.size(), original.size());
  for (size_t k = 0; k < original.size(); ++k) {
    frontend::Record want = mtm::blank_chart_record(), got = mtm::blank_chart_record();
    mtm::encode_line(want, original[k]);
    mtm::encode_line(got, chart.lines[k]);
    EXPECT_EQ(got, want) << "line " << k + 1;
  }
}

TEST(ChartImport, AnExportedWorkbookComesBackUnchanged) {
  testing_support::TempDirectory temp;
  for (const auto& lines :
       {odd_lines(), std::vector<mtm::ChartLine>(998, chart_fixture::left_only("R", 1.5f, 3))}) {
    frontend::write_xlsx("book.xlsx", {exported_chart(lines)}, {"", ""});
    const frontend::XlsxReader reader(testing_support::file_text("book.xlsx"));
    const ImportGrid grid = mtm::sheet_grid("book.xlsx", reader.sheet("Chart"));
    expect_same_records(lines, mtm::import_chart(grid, nullptr, nullptr));
  }
}

// The texts a CSV export writes in the fields (texts guarded, numbers in their decimal
// form), quoting aside, read as a CSV file's fields.
TEST(ChartImport, ExportedCsvFieldsComeBackUnchanged) {
  const frontend::Table table = exported_chart(odd_lines());
  const auto guarded = [](const std::string& text) {
    const size_t first = text.find_first_not_of('\'');
    const bool formula =
        first != std::string::npos && std::string_view("=+-@\t\r").find(text[first]) != std::string::npos;
    return formula ? "'" + text : text;
  };
  Records records{table.header};
  for (const auto& row : table.rows) {
    records.emplace_back();
    for (const frontend::TableCell& cell : row) {
      records.back().push_back(cell.kind == frontend::TableCell::Kind::kText ? guarded(cell.text)
                                                                             : cell.text);
    }
  }
  expect_same_records(odd_lines(),
                      mtm::import_chart(mtm::csv_grid("c.csv", records, false), nullptr, nullptr));
}

}  // namespace
