// mtmanal export on the real file system: the workbook read back from its sheet XML (with
// unzip), the CSV files, -C and -o, and bad input: one line on standard error, status 1
// or 2, no output file or temporary file left behind, every data file as it was.
#include "mtm/commands/export_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "apps/posix_card_system.h"
#include "command_run.h"
#include "frontend/tables/csv_text.h"
#include "mtm/change_journal.h"
#include "posix_fixture.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_text;

void put_project(const fs::path& dir) {
  for (const auto& [name, bytes] : project_fixture::sample_project()) {
    testing_support::write_file((dir / name).string(), std::string(bytes.begin(), bytes.end()));
  }
}

// Every file and directory under the current directory, with its bytes ("/" for a folder).
std::map<std::string, std::string> tree() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    files[entry.path().lexically_relative(".").string()] =
        entry.is_directory() ? "/" : file_text(entry.path().string());
  }
  return files;
}

struct Outcome {
  int status;
  std::string err;
};

// The command line run as the program runs it; the directory -C changes to is left again.
Outcome mtmanal(const std::vector<std::string>& args) {
  const fs::path here = fs::current_path();
  std::ostringstream out, err;
  const int status = frontend::run_command_line(apps::mtmanal_command_line(), args, out, err);
  fs::current_path(here);
  EXPECT_EQ(out.str(), "");
  return {status, err.str()};
}

// One member of a zip file, through unzip.
std::string unzipped(const std::string& zip, const std::string& member) {
  const std::string command = "unzip -p '" + zip + "' '" + member + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

std::string unescaped(std::string text) {
  for (const auto& [entity, ch] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), ch);
  }
  return text;
}

// The pieces of `xml` between each `open` and the following `close`.
std::vector<std::string> between(const std::string& xml, const std::string& open, const std::string& close) {
  std::vector<std::string> pieces;
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
    at += open.size();
    const size_t end = xml.find(close, at);
    if (end == std::string::npos) break;
    pieces.push_back(xml.substr(at, end - at));
    at = end;
  }
  return pieces;
}

// A workbook's sheets by name: each cell by reference, a text or the number as written.
struct Workbook {
  explicit Workbook(const std::string& path) {
    std::vector<std::string> strings;
    for (const std::string& si : between(unzipped(path, "xl/sharedStrings.xml"), "<si>", "</si>")) {
      strings.push_back(unescaped(si.substr(si.find('>') + 1, si.rfind("</t>") - si.find('>') - 1)));
    }
    int number = 0;
    for (const std::string& name : between(unzipped(path, "xl/workbook.xml"), "<sheet name=\"", "\"")) {
      names.push_back(name);
      const std::string text = unzipped(path, "xl/worksheets/sheet" + std::to_string(++number) + ".xml");
      xml[name] = text;
      for (const std::string& cell : between(text, "<c r=\"", "</c>")) {
        const std::string ref = cell.substr(0, cell.find('"'));
        const std::string attributes = cell.substr(0, cell.find('>'));
        const std::vector<std::string> value = between(cell, "<v>", "</v>");
        if (value.empty()) continue;
        const bool is_text = attributes.find("t=\"s\"") != std::string::npos;
        cells[name][ref] = is_text ? "text:" + strings.at(std::stoul(value[0])) : value[0];
      }
    }
    styles = unzipped(path, "xl/styles.xml");
    workbook = unzipped(path, "xl/workbook.xml");
  }
  std::string at(const std::string& sheet, const std::string& ref) const {
    const auto s = cells.find(sheet);
    if (s == cells.end() || s->second.count(ref) == 0) return "(none)";
    return s->second.at(ref);
  }
  /// A text as "text:...", "(none)", or a number's decimal form (the spreadsheet's reading
  /// of the workbook's 16 digits, compared by value: 0.009900000000000001 is 0.0099).
  std::string value_at(const std::string& sheet, const std::string& ref) const {
    const std::string cell = at(sheet, ref);
    if (cell == "(none)" || cell.rfind("text:", 0) == 0) return cell;
    char shortest[32];
    return std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, std::stod(cell)).ptr);
  }

  std::vector<std::string> names;
  std::map<std::string, std::string> xml;
  std::map<std::string, std::map<std::string, std::string>> cells;
  std::string styles;
  std::string workbook;
};

TEST(ExportCommand, WorkbookReadBack) {
  testing_support::TempDirectory temp;
  put_project(".");
  const auto before = tree();
  const Outcome o = mtmanal({"export", "P1"});
  ASSERT_EQ(o.status, 0) << o.err;
  auto after = tree();
  ASSERT_EQ(after.erase("P1.xlsx"), 1u);
  EXPECT_EQ(after, before) << "only the workbook is new; no data file changed";

  const Workbook book("P1.xlsx");
  EXPECT_EQ(book.names, (std::vector<std::string>{"Chart", "Elements", "Header", "Summary", "Observation",
                                                  "Facilities", "Checks"}));
  const std::pair<const char*, const char*> texts[] = {
      {"A1", "text:Record"},
      {"B3", "text:A"},
      {"C6", "text:B. PLACE, SECURE"},
      {"D6", "text:MOVE \"QUICK\""},
      {"D7", "text:\xC3\x87\xC3\x89TAGE"},
      {"N4", "text:left"},
      {"N6", "text:right"},
      {"A3", "3"},
      {"E3", "2"},
      // TMU values: the shortest decimal of the stored single, which reads back as that single.
      {"G3", "12.5"},
      {"L3", "12.5"},  // one hand: the review does not apply the frequency
      {"M3", "25"},    // the summarization does
      {"H4", "1.9"},   // not 1.899999976158142
      {"L6", "26.25"},
      {"A9",
       "text:Note: Line TMU is the review's, Summary TMU the governing TMU the summarization adds "
       "up. They differ by design on a line of one hand with a frequency other than 1: the review "
       "counts its TMU once, the summarization times the frequency."},
  };
  for (const auto& [ref, value] : texts) EXPECT_EQ(book.value_at("Chart", ref), value) << ref;
  EXPECT_EQ(book.at("Chart", "N3"), "(none)") << "no limiting hand: no cell";
  EXPECT_EQ(book.at("Chart", "A8"), "(none)") << "a blank row before the note";
  const std::pair<const char*, const char*> elements[] = {
      {"C2", "16.5"},   {"D2", "0.000165"}, {"E2", "0.0099"}, {"F2", "0.594"},
      {"A3", "text:B"}, {"A4", "(none)"},   {"B4", "(none)"}, {"B5", "text:TOTAL"},
      {"C5", "1000"},   {"D5", "0.01"},     {"E5", "0.6"},    {"F5", "36"},
  };
  for (const auto& [ref, value] : elements) EXPECT_EQ(book.value_at("Elements", ref), value) << ref;
  const std::pair<const char*, const char*> summary[] = {
      {"A2", "text:A"},        {"B3", "text:B. PLACE"}, {"D2", "0.000331"},   {"E3", "15"},
      {"F2", "0.00036409998"}, {"H4", "(none)"},        {"B5", "text:TOTAL"}, {"H5", "0.0176141"},
  };
  for (const auto& [ref, value] : summary) EXPECT_EQ(book.value_at("Summary", ref), value) << ref;
  EXPECT_EQ(book.at("Observation", "B10"), "12");
  EXPECT_EQ(book.at("Observation", "B35"), "text:SEE SKETCH, P.2");
  EXPECT_EQ(book.at("Facilities", "B3"), "text:CAF\xC3\x89 WORKS");
  for (const std::string& sheet : book.names) {
    EXPECT_NE(book.xml.at(sheet).find(
                  "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
              std::string::npos)
        << sheet;
    EXPECT_NE(book.xml.at(sheet).find("<col min=\"1\" max=\"1\" width="), std::string::npos) << sheet;
    EXPECT_NE(book.xml.at(sheet).find("<pageSetup fitToHeight=\"0\" orientation=\"landscape\"/>"),
              std::string::npos)
        << sheet;
    EXPECT_NE(book.xml.at(sheet).find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos) << sheet;
    EXPECT_NE(book.workbook.find("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" +
                                 std::to_string(&sheet - book.names.data()) + "\">" + sheet + "!$1:$1<"),
              std::string::npos)
        << sheet;
  }
  // The autofilter covers the header and the data, not the blank row and the footer.
  EXPECT_NE(book.xml.at("Chart").find("<autoFilter ref=\"A1:N7\"/>"), std::string::npos);
  EXPECT_NE(book.xml.at("Elements").find("<autoFilter ref=\"A1:F3\"/>"), std::string::npos);
  EXPECT_NE(book.xml.at("Summary").find("<autoFilter ref=\"A1:H3\"/>"), std::string::npos);
  EXPECT_NE(book.styles.find("formatCode=\"0.0\""), std::string::npos);
  EXPECT_NE(book.styles.find("<b/>"), std::string::npos);
}

// The Elements sheet carries a bar chart of the element sub totals: a bar for each data
// row (not the TOTAL row below them), labelled by the letter, as long as the TMU cell.
TEST(ExportCommand, ElementsSheetHasABarChartOfTheSubTotals) {
  testing_support::TempDirectory temp;
  put_project(".");
  ASSERT_EQ(mtmanal({"export", "P1"}).status, 0);
  const Workbook book("P1.xlsx");
  const size_t rows = static_cast<size_t>(
      std::count_if(book.cells.at("Elements").begin(), book.cells.at("Elements").end(),
                    [](const auto& cell) { return cell.first[0] == 'A' && cell.first != "A1"; }));
  ASSERT_GE(rows, 1u);
  const std::string chart = unzipped("P1.xlsx", "xl/charts/chart1.xml");
  EXPECT_NE(chart.find("<c:barDir val=\"bar\"/>"), std::string::npos) << chart;
  const std::string last = std::to_string(rows + 1);
  EXPECT_NE(chart.find("<c:f>Elements!$A$2:$A$" + last + "</c:f>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("<c:f>Elements!$C$2:$C$" + last + "</c:f>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("Element sub totals"), std::string::npos);
  // On the Elements sheet (the second), and only there.
  EXPECT_NE(unzipped("P1.xlsx", "xl/worksheets/sheet2.xml").find("<drawing r:id="), std::string::npos);
  EXPECT_EQ(unzipped("P1.xlsx", "xl/worksheets/sheet1.xml").find("<drawing"), std::string::npos);
  EXPECT_EQ(unzipped("P1.xlsx", "xl/charts/chart2.xml"), "");
}

TEST(ExportCommand, CsvFilesDirectoryAndOutput) {
  testing_support::TempDirectory temp;
  fs::create_directories("study/out");
  put_project("study");
  ASSERT_EQ(mtmanal({"export", "-C", "study", "P1", "--format=csv", "-o", "out"}).status, 0);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("study/out"))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names,
            (std::set<std::string>{"P1-chart.csv", "P1-elements.csv", "P1-header.csv", "P1-summary.csv",
                                   "P1-observation.csv", "P1-facilities.csv", "P1-checks.csv"}));
  EXPECT_EQ(file_text("study/out/P1-elements.csv"),
            "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,A. GET PART,16.5,0.000165,0.0099,0.594\r\n"
            "B,\"B. PLACE, SECURE\",983.5,0.009835,0.5901,35.406\r\n,,,,,\r\n,TOTAL,1000,0.01,0.6,36\r\n");
  ASSERT_EQ(mtmanal({"-C", "study", "export", "P1", "-o", "out/book.xlsx"}).status, 0);
  EXPECT_EQ(Workbook("study/out/book.xlsx").names.size(), 7u);
  testing_support::write_file("study/P1.xlsx", "old");
  ASSERT_EQ(mtmanal({"-C", "study", "export", "P1"}).status, 0);
  EXPECT_EQ(Workbook("study/P1.xlsx").names.size(), 7u) << "an earlier workbook is replaced";
}

// The records of an RFC 4180 text, each a list of fields.
std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    std::string& field = records.back().back();
    if (quoted && ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (!quoted && ch == ',') {
      records.back().emplace_back();
    } else if (!quoted && ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.emplace_back(1);
      ++i;
    } else {
      field += ch;
    }
  }
  records.pop_back();  // after the last CR LF
  return records;
}

std::string cell_reference(size_t column, size_t row) {
  std::string letters;
  for (size_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), char('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

// A chart whose texts a spreadsheet would take for formulas, and TMU values whose singles
// are not their decimals (15.6 is 15.6000003814697...).
void put_formula_project() {
  using project_fixture::Line;
  const std::vector<Line> lines = {
      {"A. GET", 0, "", 0, 0, "", 0, ""},
      {"=HYPERLINK(\"http://x\")", 2, "R10C", 15.6f, 0, "", 1, ""},
      {"+SUM(1)", 1, "-G1A", 2, 1.9f, "@HOLD", 3, "\tG5"},  // a stored tab is the PC glyph \u25CB
      {"B. PLACE", 0, "", 0, 0, "", 0, ""},
      {"'=QUOTED", -2, "P1SE", 12.9f, 0.1f, "-5", 1, ""},
  };
  const auto bytes = project_fixture::chart_file(lines);
  testing_support::write_file("P1EA.DTA", std::string(bytes.begin(), bytes.end()));
  testing_support::write_file("P1EC.DTA", "6\r\n");
}

// Every cell of every CSV file is the workbook's: the same text once the formula guard is
// off, the same number by value, empty where the workbook has no cell.
TEST(ExportCommand, CsvAndWorkbookAgreeCellForCell) {
  testing_support::TempDirectory temp;
  put_project(".");
  put_formula_project();
  ASSERT_EQ(mtmanal({"export", "P1"}).status, 0);
  ASSERT_EQ(mtmanal({"export", "P1", "-o", "csv/P1.csv"}).status, 0);
  const Workbook book("P1.xlsx");
  size_t numbers = 0;
  size_t guarded = 0;
  for (const std::string& sheet : book.names) {
    std::string file = sheet;
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto records = csv_records(file_text("csv/P1-" + file + ".csv"));
    ASSERT_FALSE(records.empty()) << sheet;
    for (size_t r = 0; r < records.size(); ++r) {
      for (size_t c = 0; c < records[r].size(); ++c) {
        const std::string ref = cell_reference(c, r);
        const std::string& field = records[r][c];
        const std::string cell = book.at(sheet, ref);
        SCOPED_TRACE(sheet + "!" + ref + " " + field);
        if (field.empty()) {
          EXPECT_EQ(cell, "(none)");
        } else if (cell.rfind("text:", 0) == 0) {
          EXPECT_EQ(cell, "text:" + frontend::formula_unguarded(field));
          guarded += field != cell.substr(5);
        } else {
          EXPECT_EQ(std::strtod(cell.c_str(), nullptr), std::strtod(field.c_str(), nullptr));
          ++numbers;
        }
      }
    }
  }
  EXPECT_GT(numbers, 50u);
  EXPECT_EQ(guarded, 6u) << "=HYPERLINK, +SUM, -G1A, @HOLD, '=QUOTED and -5";
  const std::string chart = file_text("csv/P1-chart.csv");
  EXPECT_NE(chart.find("\r\n3,A,A. GET,\"'=HYPERLINK(\"\"http://x\"\")\",2,R10C,15.6,0,,1,,15.6,31.2,\r\n"),
            std::string::npos);
  EXPECT_NE(chart.find("\r\n6,B,B. PLACE,''=QUOTED,-2,P1SE,12.9,0.1,,1,'-5,"), std::string::npos)
      << "a negative number is no text: not guarded";
  EXPECT_EQ(book.at("Chart", "G3"), "15.6") << "not 15.60000038146973";
}

// The sheet Checks holds check's findings field for field; it comes with --card, or when a
// rule finds something. A card that cannot be used fails the export and writes nothing.
TEST(ExportCommand, ChecksSheetAsCheckFindsThem) {
  testing_support::TempDirectory temp;
  put_project(".");
  testing_support::write_file("card.csv",
                              "code,tmu,description\nR10C,12.9,reach\nG1A,2,grasp\nG5,0,contact\n");
  ASSERT_EQ(mtmanal({"export", "P1", "--card", "card.csv", "--format", "csv"}).status, 0);
  const auto rows = csv_records(file_text("P1-checks.csv"));
  std::ostringstream out, err;
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"check", "P1", "--card", "card.csv"},
                                       out, err),
            1);
  std::vector<std::vector<std::string>> expected = {{"record", "element", "hand", "rule", "message"}};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {  // P1:RECORD: ELEMENT: HAND: RULE: message
    std::vector<std::string> fields;
    size_t start = line.find(':') + 1;
    for (int k = 0; k < 4; ++k) {
      const size_t end = line.find(':', start);
      fields.push_back(line.substr(start, end - start));
      start = end + 2;
    }
    fields.push_back(line.substr(start));
    if (fields[2] == "-") fields[2] = "";
    expected.push_back(fields);
  }
  EXPECT_GT(expected.size(), 2u) << out.str();
  EXPECT_EQ(rows, expected);

  // A chart without findings: no sheet Checks without a card, an empty one with it.
  project_fixture::Bytes clean = project_fixture::chart_file({{"A. GET", 0, "", 0, 0, "", 0, ""},
                                                              {"REACH", 1, "R10C", 12.9f, 0, "", 1, ""},
                                                              {"GRASP", 1, "G1A", 2, 0, "", 1, ""},
                                                              {"LET GO", 1, "RL1", 2, 0, "", 1, ""}});
  testing_support::write_file("C1EA.DTA", std::string(clean.begin(), clean.end()));
  testing_support::write_file("C1EC.DTA", "5\r\n");
  ASSERT_EQ(mtmanal({"export", "C1"}).status, 0);
  EXPECT_EQ(Workbook("C1.xlsx").names, (std::vector<std::string>{"Chart", "Elements", "Header"}));
  testing_support::write_file("card.csv",
                              "code,tmu,description\nR10C,12.9,reach\nG1A,2,grasp\nRL1,2,release\n");
  ASSERT_EQ(mtmanal({"export", "C1", "--card=card.csv", "-o", "c1.csv"}).status, 0);
  EXPECT_EQ(file_text("c1-checks.csv"), "record,element,hand,rule,message\r\n");

  testing_support::write_file("bad.csv", "code,tmu,description\nR10C,-1,reach\n");
  const auto before = tree();
  const Outcome bad = mtmanal({"export", "C1", "--card", "bad.csv", "-o", "x.xlsx"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.csv:2:6: the TMU of R10C is negative"), std::string::npos) << bad.err;
  EXPECT_EQ(tree(), before);
}

// Without --format the output's name chooses: NAME.csv gives NAME-chart.csv, ... beside
// it; .xlsx (any case) or any other name a workbook. The folder of the CSV files is made
// when it is missing.
TEST(ExportCommand, FormatFromTheOutputsNameAndCsvFolderMade) {
  struct Case {
    std::vector<std::string> args;
    std::set<std::string> made;
  };
  const Case cases[] = {
      {{"export", "P1", "-o", "study.csv"},
       {"study-chart.csv", "study-elements.csv", "study-header.csv", "study-summary.csv",
        "study-observation.csv", "study-facilities.csv", "study-checks.csv"}},
      {{"export", "P1", "-o", "new/study.CSV", "--format", "csv"},
       {"new", "new/study-chart.csv", "new/study-elements.csv", "new/study-header.csv",
        "new/study-summary.csv", "new/study-observation.csv", "new/study-facilities.csv",
        "new/study-checks.csv"}},
      {{"export", "P1", "--format", "csv", "-o", "tables"},
       {"tables", "tables/P1-chart.csv", "tables/P1-elements.csv", "tables/P1-header.csv",
        "tables/P1-summary.csv", "tables/P1-observation.csv", "tables/P1-facilities.csv",
        "tables/P1-checks.csv"}},
      {{"export", "P1", "-o", "Book.XLSX"}, {"Book.XLSX"}},
      {{"export", "P1", "-o", "book.ods"}, {"book.ods"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[3]);
    testing_support::TempDirectory temp;
    put_project(".");
    const auto before = tree();
    ASSERT_EQ(mtmanal(c.args).status, 0);
    std::set<std::string> made;
    for (const auto& [name, bytes] : tree()) {
      if (before.count(name) == 0) made.insert(name);
    }
    EXPECT_EQ(made, c.made);
    for (const std::string& name : made) {
      if (name.ends_with(".csv")) {
        EXPECT_EQ(file_text(name).substr(0, 7) == "Record," ||
                      file_text(name).find(",TOTAL,") != std::string::npos ||
                      file_text(name).substr(0, 6) == "Field," || file_text(name).substr(0, 7) == "record,",
                  true)
            << name << " is a CSV table";
      } else if (!fs::is_directory(name)) {
        EXPECT_EQ(Workbook(name).names.size(), 7u) << name;
      }
    }
  }
}

TEST(ExportCommand, BadInputLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    void (*prepare)();
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"no project files",
       {"export", "P9"},
       nullptr,
       1,
       "mtmanal export: P9: no project files (P9G.DTA, P9EC.DTA, P9OE.DTA, P9SC.DTA not found)\n"},
      {"empty chart count",
       {"export", "P1"},
       [] { testing_support::write_file("P1EC.DTA", ""); },
       1,
       "mtmanal export: P1EC.DTA: the file ends too early (empty or cut short)\n"},
      {"summary without its records",
       {"export", "P1", "--format", "csv"},
       [] { fs::remove("P1OS.DTA"); },
       1,
       "mtmanal export: P1OS.DTA: no such file\n"},
      {"path separator",
       {"export", "../P1"},
       nullptr,
       1,
       "mtmanal export: '../P1': a project name may not hold a path separator (/ or \\)\n"},
      {"folder of the output missing",
       {"export", "P1", "-o", "nodir/P1.xlsx"},
       nullptr,
       1,
       "mtmanal export: nodir/P1.xlsx: No such file or directory\n"},
      {"output under a file",
       {"export", "P1", "-o", "P1G.DTA/x.xlsx"},
       nullptr,
       1,
       "mtmanal export: P1G.DTA/x.xlsx: Not a directory\n"},
      {"output is a folder",
       {"export", "P1", "-o", "sub"},
       [] { fs::create_directory("sub"); },
       1,
       "mtmanal export: sub: Is a directory\n"},
      {"a later CSV file cannot be written",
       {"export", "P1", "--format", "csv"},
       [] { fs::create_directory("P1-summary.csv"); },
       1,
       "mtmanal export: ./P1-summary.csv: Is a directory\n"},
      {"a chart count past the chart's records",
       {"export", "P1"},
       [] { testing_support::write_file("P1EC.DTA", "1000\r\n"); },
       1,
       "mtmanal export: P1EC.DTA: the chart count is not a whole number from 1 to 999 (a corrupt or foreign "
       "file)\n"},
      {"a chart count of a text",
       {"export", "P1", "--format", "csv", "-o", "new"},
       [] { testing_support::write_file("P1EC.DTA", "abc\r\n"); },
       1,
       "mtmanal export: P1EC.DTA: the chart count is not a whole number from 1 to 999 (a corrupt or foreign "
       "file)\n"},
      {"a chart count one past the chart's records",
       {"export", "P1"},
       [] { testing_support::write_file("P1EC.DTA", "8\r\n"); },
       1,
       "mtmanal export: P1EC.DTA: the chart count 8 points past the end of P1EA.DTA (7 whole records)\n"},
      {"a CSV folder whose parent is missing",
       {"export", "P1", "--format", "csv", "-o", "nodir/new"},
       nullptr,
       1,
       "mtmanal export: nodir/new: No such file or directory\n"},
      {"a CSV name in a folder whose parent is missing",
       {"export", "P1", "-o", "nodir/new/x.csv"},
       nullptr,
       1,
       "mtmanal export: nodir/new: No such file or directory\n"},
      {"a CSV name against --format xlsx",
       {"export", "P1", "-o", "x.csv", "--format", "xlsx"},
       nullptr,
       2,
       "mtmanal export: the output 'x.csv' is named for csv, not for --format xlsx (try 'mtmanal export "
       "--help')\n"},
      {"a workbook name against --format csv",
       {"export", "P1", "--format=csv", "-o", "book.XLSX"},
       nullptr,
       2,
       "mtmanal export: the output 'book.XLSX' is named for xlsx, not for --format csv (try 'mtmanal export "
       "--help')\n"},
      {"unknown format",
       {"export", "P1", "--format", "ods"},
       nullptr,
       2,
       "mtmanal export: invalid format 'ods' (xlsx or csv) (try 'mtmanal export --help')\n"},
      {"two projects",
       {"export", "P1", "P2"},
       nullptr,
       2,
       "mtmanal export: unexpected argument 'P2' (try 'mtmanal export --help')\n"},
      {"empty project name",
       {"export", ""},
       nullptr,
       2,
       "mtmanal export: no project named (try 'mtmanal export --help')\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDirectory temp;
    put_project(".");
    if (c.prepare != nullptr) c.prepare();
    const auto before = tree();
    const Outcome o = mtmanal(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(tree(), before);
  }
}

int export_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return mtm::run_export_command(args, *testing_support::memory_command_files, apps::PosixCardSystem{});
}

testing_support::CommandOutcome export_on(frontend::MemoryCommandFiles& files,
                                          const std::vector<std::string>& args) {
  return testing_support::run_in_memory("mtmanal", mtm::export_command(export_in_memory), args, files);
}

void put_project(frontend::MemoryDisk& disk) {
  for (const auto& [name, bytes] : project_fixture::sample_project()) disk.put(name, bytes);
}

// The command on the in-memory files writes what it writes on the real file system: the
// same files by the same names (a workbook's sheets compared, its zip bytes holding times),
// folders made for them, nothing on a failure (a folder it made removed again).
TEST(ExportCommand, InMemoryFilesGetWhatTheDiskGets) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> outputs;  ///< in the memory's order (by path)
    std::vector<std::string> folders;
  };
  // The sample project's chart has findings, so its checks are a file too.
  const std::vector<std::string> csv = {"P1-chart.csv",      "P1-checks.csv", "P1-elements.csv",
                                        "P1-facilities.csv", "P1-header.csv", "P1-observation.csv",
                                        "P1-summary.csv"};
  auto in = [&](const std::string& folder, const std::string& stem) {
    std::vector<std::string> paths;
    for (const std::string& name : csv) paths.push_back(folder + "/" + stem + name.substr(2));
    return paths;
  };
  const Case cases[] = {
      {"workbook", {"P1"}, {"P1.xlsx"}, {}},
      {"CSV files here", {"P1", "--format", "csv"}, in(".", "P1"), {}},
      {"CSV files in a new folder", {"P1", "--format", "csv", "-o", "new"}, in("new", "P1"), {"new"}},
      {"CSV files named beside -o", {"P1", "-o", "new/T.csv"}, in("new", "T"), {"new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frontend::MemoryCommandFiles files;
    put_project(files.disk());
    const testing_support::CommandOutcome o = export_on(files, c.args);
    EXPECT_EQ(o.status, 0) << o.err;
    std::vector<std::string> written;
    for (const auto& [path, bytes] : files.outputs()) written.push_back(path);
    EXPECT_EQ(written, c.outputs);
    EXPECT_EQ(std::vector<std::string>(files.folders().begin(), files.folders().end()), c.folders);

    testing_support::TempDirectory temp;
    put_project(".");
    std::vector<std::string> on_disk = {"export"};
    on_disk.insert(on_disk.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(mtmanal(on_disk).status, 0);
    for (const auto& [path, bytes] : files.outputs()) {
      if (path.ends_with(".xlsx")) {
        testing_support::write_file("memory.xlsx", bytes);
        const Workbook in_memory("memory.xlsx"), on_the_disk(path);
        EXPECT_EQ(in_memory.names, on_the_disk.names);
        EXPECT_EQ(in_memory.cells, on_the_disk.cells);
      } else {
        EXPECT_EQ(bytes, file_text(path)) << path;
      }
    }
  }
}

TEST(ExportCommand, InMemoryFailureLeavesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {"workbook", {"P1"}, "mtmanal export: P1.xlsx: disk full\n"},
      {"CSV files in a new folder",
       {"P1", "--format", "csv", "-o", "new"},
       "mtmanal export: new/P1-chart.csv: disk full\n"},
      {"CSV folder's parent missing",
       {"P1", "-o", "no/new/T.csv"},
       "mtmanal export: no/new: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frontend::MemoryCommandFiles files;
    put_project(files.disk());
    files.fail_writes_with("disk full");
    const testing_support::CommandOutcome o = export_on(files, c.args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
    EXPECT_TRUE(files.outputs().empty());
    EXPECT_TRUE(files.folders().empty());
  }
}

}  // namespace

// The sheet History comes only with --history: the journal's entries whose changes are in
// the files, one row each (an entry without its change left out).
TEST(ExportCommand, HistorySheetOnlyWithTheOption) {
  frontend::MemoryCommandFiles files;
  put_project(files.disk());
  mtm::ChangeJournal journal(files.disk(), "P1", {"jdoe", "bench7", "mtmanal", "2.5.0"}, [] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600));
  });
  const long count = std::stol(files.disk().text("P1EC.DTA"));
  journal.record_count(mtm::JournalAction::kChartCount, mtm::ProjectFile::kChartCount, count - 1);
  files.disk().put("P1EC.DTA", std::to_string(count - 1) + "\r\n");
  journal.record_count(mtm::JournalAction::kChartCount, mtm::ProjectFile::kChartCount,
                       count - 2);  // not written
  ASSERT_EQ(export_on(files, {"P1", "--format", "csv"}).status, 0);
  EXPECT_EQ(files.outputs().count("./P1-history.csv"), 0u);
  const testing_support::CommandOutcome o = export_on(files, {"P1", "--format", "csv", "--history"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string csv = files.outputs().at("./P1-history.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "Entry,Time (UTC),User,Host,Program,Version,Action,Change,Total TMU\r");
  EXPECT_NE(csv.find("1,2024-05-01T10:00:00Z,jdoe,bench7,mtmanal,2.5.0,opening,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("2,2024-05-01T10:00:00Z,jdoe,bench7,mtmanal,2.5.0,chart-count,chart-count: " +
                     std::to_string(count) + " -> " + std::to_string(count - 1) + ","),
            std::string::npos)
      << csv;
  EXPECT_EQ(csv.find("\n3,"), std::string::npos) << csv;
}
