// The xlsx reader: workbooks written by the project's own writer read back cell for cell; a
// small workbook made here with libzip for what that writer never writes (inline strings,
// booleans, error values, formula results, prefixed names, cells without references); and
// every kind of file that is no readable workbook, refused with one line naming the fault.
#include "frontend/tables/xlsx_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "frontend/tables/xlsx_workbook.h"
#include "posix_fixture.h"

namespace {

using frontend::XlsxCell;
using frontend::XlsxError;
using frontend::XlsxReader;
using Kind = XlsxCell::Kind;

// A zip archive of the given parts, made in memory.
std::string zip_of(const std::map<std::string, std::string>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : parts) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

constexpr const char* kMain = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
constexpr const char* kRelationshipsNs =
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

std::string relationships(const std::string& inner) {
  return R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
         inner + "</Relationships>";
}

std::string relationship(const std::string& id, const std::string& type, const std::string& target) {
  return R"(<Relationship Id=")" + id +
         R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + type +
         R"(" Target=")" + target + R"("/>)";
}

// A one-sheet workbook named "Data" whose sheet holds `sheet_data`; shared strings when given.
std::map<std::string, std::string> one_sheet(const std::string& sheet_data, const std::string& shared = "") {
  std::map<std::string, std::string> parts{
      {"_rels/.rels", relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"))},
      {"xl/workbook.xml", std::string("<workbook ") + kMain + " " + kRelationshipsNs +
                              R"(><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml",
       std::string("<worksheet ") + kMain + "><sheetData>" + sheet_data + "</sheetData></worksheet>"},
  };
  std::string links = relationship("rId1", "worksheet", "worksheets/sheet1.xml");
  if (!shared.empty()) {
    parts["xl/sharedStrings.xml"] = std::string("<sst ") + kMain + ">" + shared + "</sst>";
    links += relationship("rId2", "sharedStrings", "sharedStrings.xml");
  }
  parts["xl/_rels/workbook.xml.rels"] = relationships(links);
  return parts;
}

std::string describe(const XlsxCell& cell) {
  switch (cell.kind) {
    case Kind::kEmpty: return cell.reference() + " empty";
    case Kind::kText: return cell.reference() + " text " + cell.text;
    case Kind::kNumber: return cell.reference() + " number " + std::to_string(cell.number);
    case Kind::kBoolean: return cell.reference() + " boolean " + std::to_string(cell.number);
    case Kind::kError: return cell.reference() + " error " + cell.text;
  }
  return "";
}

std::vector<std::string> described(const frontend::XlsxSheet& sheet) {
  std::vector<std::string> out;
  for (const XlsxCell& cell : sheet.cells) out.push_back(describe(cell));
  return out;
}

TEST(XlsxReader, ReadsBackWhatTheWriterWrote) {
  testing_support::TempDirectory temp;
  using frontend::text_cell;
  const std::vector<frontend::Table> tables{
      {"Header", {"Field", "Value"}, {{text_cell("Part names"), text_cell("\xC3\x87OVER & <LID>")}}},
      {"Chart",
       {"Left description", "Left TMU"},
       {{text_cell("  REACH"), frontend::single_cell(15.6f)},
        {frontend::TableCell{}, frontend::single_cell(-0.0f)},
        {text_cell("_x0041_ AS TYPED"), frontend::integer_cell(-32768)}}},
  };
  frontend::write_xlsx("book.xlsx", tables, {"title", ""});
  const XlsxReader reader(testing_support::file_text("book.xlsx"));
  EXPECT_EQ(reader.sheet_names(), (std::vector<std::string>{"Header", "Chart"}));
  EXPECT_TRUE(reader.has_sheet("CHART"));
  EXPECT_FALSE(reader.has_sheet("Elements"));

  const frontend::XlsxSheet chart = reader.sheet("chart");
  EXPECT_EQ(chart.name, "Chart");
  ASSERT_EQ(chart.cells.size(), 7u);
  EXPECT_EQ(describe(chart.cells[0]), "A1 text Left description");
  EXPECT_EQ(describe(chart.cells[2]), "A2 text   REACH");
  EXPECT_EQ(chart.cells[3].kind, Kind::kNumber);
  EXPECT_EQ(static_cast<float>(chart.cells[3].number), 15.6f);
  EXPECT_EQ(chart.cells[4].reference(), "B3");
  EXPECT_TRUE(std::signbit(chart.cells[4].number));
  // The writer leaves a literal escape as it stands, so it reads back decoded.
  EXPECT_EQ(describe(chart.cells[5]), "A4 text A AS TYPED");
  EXPECT_EQ(chart.cells[6].number, -32768);
  EXPECT_EQ(described(reader.sheet("Header"))[3], "B2 text \xC3\x87OVER & <LID>");
}

TEST(XlsxReader, ReadsWhatOtherSpreadsheetsWrite) {
  const std::string cells =
      R"(<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve"> INLINE </t></is></c>)"
      R"(<c r="B1" t="inlineStr"><is><r><t>RUN</t></r><r><t>S</t></r><rPh><t>PHONETIC</t></rPh></is></c>)"
      R"(<c r="C1" t="b"><v>1</v></c><c r="D1" t="b"><v>0</v></c></row>)"
      R"(<row r="3"><c t="s"><v>1</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>A1&amp;"X"</f><v>INLINEX</v></c>)"
      R"(<c r="F3" s="2"/><c r="G3"><f>1/0</f></c><c r="AA3"><v> 2.5E-3 </v></c></row>)"
      R"(<row><c t="s"><v>0</v></c></row>)";
  const std::string shared = R"(<si><t>LINE_x000D_END</t></si><si><r><t>SHA</t></r><r><t>RED</t></r></si>)";
  const XlsxReader reader(zip_of(one_sheet(cells, shared)));
  EXPECT_EQ(described(reader.sheet("Data")), (std::vector<std::string>{
                                                 "A1 text  INLINE ",
                                                 "B1 text RUNS",
                                                 "C1 boolean 1.000000",
                                                 "D1 boolean 0.000000",
                                                 "A3 text SHARED",
                                                 "B3 error #N/A",
                                                 "C3 text INLINEX",
                                                 "F3 empty",
                                                 "G3 empty",
                                                 "AA3 number 0.002500",
                                                 "A4 text LINE\rEND",
                                             }));
}

TEST(XlsxReader, NamesWithPrefixesAndTargetsFromTheRoot) {
  std::map<std::string, std::string> parts =
      one_sheet(R"(<x:row r="2"><x:c r="B2"><x:v>7</x:v></x:c></x:row>)");
  parts["xl/worksheets/sheet1.xml"] =
      R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
      R"(<x:row r="2"><x:c r="B2"><x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>)";
  parts["xl/_rels/workbook.xml.rels"] =
      relationships(relationship("rId1", "worksheet", "/xl/worksheets/../worksheets/sheet1.xml"));
  EXPECT_EQ(described(XlsxReader(zip_of(parts)).sheet("Data")),
            (std::vector<std::string>{"B2 number 7.000000"}));
}

TEST(XlsxReader, ReferencesAndSheetNamesAsASpreadsheetWritesThem) {
  const std::pair<int, const char*> columns[] = {{1, "A"},    {26, "Z"},    {27, "AA"},
                                                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [number, letters] : columns) EXPECT_EQ(frontend::column_letters(number), letters);
  EXPECT_EQ(frontend::quoted_sheet_name("Chart_2"), "Chart_2");
  EXPECT_EQ(frontend::quoted_sheet_name("My chart"), "'My chart'");
  EXPECT_EQ(frontend::quoted_sheet_name("Bob's"), "'Bob''s'");
}

std::string refusal(const std::string& bytes, const std::string& sheet = "Data") {
  try {
    XlsxReader(bytes).sheet(sheet);
  } catch (const XlsxError& error) {
    return error.what();
  }
  return "(read)";
}

TEST(XlsxReader, RefusesWhatIsNoReadableWorkbook) {
  std::map<std::string, std::string> no_workbook = one_sheet("");
  no_workbook.erase("xl/workbook.xml");
  std::map<std::string, std::string> no_part = one_sheet("");
  no_part.erase("xl/worksheets/sheet1.xml");
  const std::string billion_laughs =
      R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;">]>)"
      R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>)";
  std::map<std::string, std::string> entities = one_sheet("");
  entities["xl/worksheets/sheet1.xml"] = billion_laughs;
  const std::pair<std::string, std::string> cases[] = {
      {"", "not an xlsx workbook: an empty file"},
      {"PK\x03\x04 but then nothing", "not an xlsx workbook: not a zip archive"},
      {zip_of({{"readme.txt", "hello"}}), "not an xlsx workbook: no part xl/workbook.xml"},
      {zip_of(no_workbook), "not an xlsx workbook: no part xl/workbook.xml"},
      {zip_of(no_part), "not an xlsx workbook: no part xl/worksheets/sheet1.xml"},
      {zip_of(one_sheet("")), "(read)"},
      {zip_of(one_sheet("<row><c><v>1</v></row>")),
       "xl/worksheets/sheet1.xml: malformed XML at line 1: mismatched tag"},
      {zip_of(entities), "xl/worksheets/sheet1.xml: a document type declaration, which workbooks never have"},
      {zip_of(one_sheet(R"(<row><c r="A1" t="s"><v>2</v></c></row>)", "<si><t>X</t></si>")),
       "xl/worksheets/sheet1.xml: cell Data!A1 names shared string '2', which the workbook does not have"},
      {zip_of(one_sheet(R"(<row><c r="B7" t="b"><v>yes</v></c></row>)")),
       "xl/worksheets/sheet1.xml: cell Data!B7 holds 'yes', not a boolean"},
      {zip_of(one_sheet(R"(<row><c r="C2"><v>1,5</v></c></row>)")),
       "xl/worksheets/sheet1.xml: cell Data!C2 holds '1,5', not a number"},
      {zip_of(one_sheet(R"(<row><c r="C2"><v>inf</v></c></row>)")),
       "xl/worksheets/sheet1.xml: cell Data!C2 holds 'inf', not a number"},
      {zip_of(one_sheet(R"(<row><c r="XFE1"><v>1</v></c></row>)")),
       "xl/worksheets/sheet1.xml: a cell reference 'XFE1' that names no cell"},
      {zip_of(one_sheet(R"(<row><c r="A0"><v>1</v></c></row>)")),
       "xl/worksheets/sheet1.xml: a cell reference 'A0' that names no cell"},
      {zip_of(one_sheet(R"(<row r="1048577"><c><v>1</v></c></row>)")),
       "xl/worksheets/sheet1.xml: a row numbered 1048577, outside the sheet"},
      {zip_of(one_sheet(R"(<row><c r="A1" t="z"><v>1</v></c></row>)")),
       "xl/worksheets/sheet1.xml: cell Data!A1 has the unknown type 'z'"},
      {zip_of(one_sheet(R"(<row><c r="A1"><v>1</v></c><c r="A1"><v>2</v></c></row>)")),
       "xl/worksheets/sheet1.xml: two cells at Data!A1"},
  };
  for (const auto& [bytes, message] : cases) {
    const std::string got = refusal(bytes);
    EXPECT_EQ(got.substr(0, message.size()), message);
    EXPECT_EQ(got.find('\n'), std::string::npos) << got;
  }
  EXPECT_EQ(refusal(zip_of(one_sheet(""))), "(read)");
  EXPECT_EQ(refusal(zip_of(one_sheet("")), "Header"), "no sheet named Header");
}

TEST(XlsxReader, RefusesAPartThatWouldExpandBeyondItsLimit) {
  std::map<std::string, std::string> bomb = one_sheet("");
  bomb["xl/worksheets/sheet1.xml"] = std::string((64u << 20) + 1, ' ');
  EXPECT_EQ(refusal(zip_of(bomb)), "xl/worksheets/sheet1.xml: larger than a workbook part may be");
}

}  // namespace
