// The tables of a project export: their CSV text from a fixture written as bytes, the
// segments and totals of the review, the tables present for the files present, and every
// bad file named with its reason while no file is written.
#include "mtm/project_export.h"

#include <gtest/gtest.h>

#include <map>

#include "frontend/files/files.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/tables/csv_text.h"
#include "frontend/testing/memory_disk.h"
#include "project_fixture.h"

namespace {

using project_fixture::bytes_of;
using project_fixture::Files;
using project_fixture::Line;

struct Export {
  explicit Export(const Files& files) {
    for (const auto& [name, bytes] : files) disk.put(name, bytes);
  }
  /// The CSV text of each table by name; throws as project_tables does.
  std::map<std::string, std::string> csv(const std::string& project = "P1") {
    frontend::ReadOnlyDisk read_only(disk);
    frontend::FileTable files(read_only);
    std::map<std::string, std::string> texts;
    for (const frontend::Table& table : mtm::project_tables(files, project)) {
      order.push_back(table.name);
      texts[table.name] = frontend::csv_text(table);
    }
    return texts;
  }
  /// The message of the error the export stops with ("" when it does not).
  std::string error(const std::string& project = "P1") {
    try {
      csv(project);
    } catch (const mtm::ProjectFileError& e) {
      return e.what();
    }
    return "";
  }

  frontend::MemoryDisk disk;
  std::vector<std::string> order;
};

TEST(ProjectExport, CsvTextOfEveryTable) {
  Export e(project_fixture::sample_project());
  const auto csv = e.csv();
  EXPECT_EQ(e.order, (std::vector<std::string>{"Chart", "Elements", "Header", "Summary", "Observation",
                                               "Facilities"}));
  EXPECT_EQ(
      csv.at("Chart"),
      "Record,Element,Element heading,Left description,Left frequency,Left motion,Left TMU,Right TMU,"
      "Right motion,Right frequency,Right description,Line TMU,Summary TMU,Limiting hand\r\n"
      "2,A,A. GET PART,A. GET PART,0,,0,0,,0,,0,0,\r\n"
      "3,A,A. GET PART,REACH TO BOLT,2,R10C,12.5,0,,1,,12.5,25,\r\n"  // one hand: 12.5 and 2 x 12.5
      "4,A,A. GET PART,GRASP,2,G1A,2,1.9,G5,1,HOLD,4,4,left\r\n"
      "5,B,\"B. PLACE, SECURE\",\"B. PLACE, SECURE\",0,,0,0,,0,,0,0,\r\n"
      "6,B,\"B. PLACE, SECURE\",\"MOVE \"\"QUICK\"\"\",1,M14B,15.25,8.75,R8B,3,REACH,26.25,26.25,right\r\n"
      "7,B,\"B. PLACE, SECURE\",\xC3\x87\xC3\x89TAGE,1,P1SE,957.25,0,,1,,957.25,957.25,\r\n"
      ",,,,,,,,,,,,,\r\n"
      "\"Note: Line TMU is the review's, Summary TMU the governing TMU the summarization adds up. They "
      "differ by design on a line of one hand with a frequency other than 1: the review counts its TMU "
      "once, the summarization times the frequency.\",,,,,,,,,,,,,\r\n");
  EXPECT_EQ(csv.at("Elements"),
            "Element,Heading,TMU,Hours,Minutes,Seconds\r\n"
            "A,A. GET PART,16.5,0.000165,0.0099,0.594\r\n"
            "B,\"B. PLACE, SECURE\",983.5,0.009835,0.5901,35.406\r\n"
            ",,,,,\r\n"
            ",TOTAL,1000,0.01,0.6,36\r\n");
  EXPECT_EQ(csv.at("Summary"),
            "Element,Element description,TMU required,Leveled time (hours),Allowance (%),"
            "Time plus allowance (hours),Occurrences per cycle,Total time required (hours)\r\n"
            "A,A. GET PART,33.1,0.000331,10,0.00036409998,1,0.00036409998\r\n"
            "B,B. PLACE,1000,0.01,15,0.0115,1.5,0.01725\r\n"
            ",,,,,,,\r\n"
            ",TOTAL,,,,,,0.0176141\r\n");
  EXPECT_EQ(
      csv.at("Observation"),
      "Field,Value\r\nPart name,GEAR HOUSING\r\nPart number,4711\r\nDepartment,\r\nOperation,\r\n"
      "Operation number,\r\nDate,03/15/91\r\nAnalyst,J. SMITH\r\nApproved,\r\nActivity completions,12\r\n"
      "Per,HR\r\nEquipment 1,PRESS 40T\r\nEquipment 2,\r\nEquipment 3,\r\nTools 1,\r\nTools 2,\r\n"
      "Tools 3,\r\nMaterials 1,\r\nMaterials 2,\r\nMaterials 3,\r\nMaterial handling 1,\r\n"
      "Material handling 2,\r\nMaterial handling 3,\r\nSafety 1,\r\nSafety 2,\r\nSafety 3,\r\n"
      "Quality 1,\r\nQuality 2,\r\nQuality 3,\r\nRelated analyses 1,\r\nRelated analyses 2,\r\n"
      "Related analyses 3,\r\nRemarks 1,\r\nRemarks 2,\r\nRemarks 3,\"SEE SKETCH, P.2\"\r\n");
  EXPECT_EQ(
      csv.at("Facilities"),
      "Field,Value\r\nCity/State,DALLAS TX\r\nFacility,CAF\xC3\x89 WORKS\r\nAddress,\r\nDate,03/15/91\r\n"
      "Planner,\r\nTelephone,555-0100\r\n");
}

// The segments are the review's: lines before the first heading count in the first one,
// a chart without headings is one segment without a name, an empty chart has none.
TEST(ProjectExport, SegmentsAndTotalsAsTheReviewCountsThem) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string elements;
  };
  const Case cases[] = {
      {"motion before the first heading",
       {{"REACH", 1, "R", 3.5f, 0, "", 1, ""},
        {"A. GET", 0, "", 0, 0, "", 0, ""},
        {"GRASP", 1, "G", 2, 0, "", 1, ""}},
       "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,A. GET,5.5,5.5e-05,0.0033,0.198\r\n,,,,,\r\n"
       ",TOTAL,5.5,5.5e-05,0.0033,0.198\r\n"},
      {"a sub total whose single is not its decimal: converted from 17.6, not from 17.6000003814697",
       {{"A. GET", 0, "", 0, 0, "", 0, ""}, {"REACH", 1, "R", 17.6f, 0, "", 1, ""}},
       "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,A. GET,17.6,0.000176,0.01056,0.6336\r\n,,,,,\r\n"
       ",TOTAL,17.6,0.000176,0.01056,0.6336\r\n"},
      {"no heading",
       {{"REACH", 1, "R", 1000, 0, "", 1, ""}},
       "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,,1000,0.01,0.6,36\r\n,,,,,\r\n,TOTAL,1000,0.01,0.6,"
       "36\r\n"},
      {"a total above 999 hours has no conversions",  // 1e8 TMU: 1000.0000000000001 hours
       {{"HUGE", 1, "R", 1e8f, 0, "", 1, ""}},
       "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,,1e+08,,,\r\n,,,,,\r\n,TOTAL,1e+08,,,\r\n"},
      {"no line", {}, "Element,Heading,TMU,Hours,Minutes,Seconds\r\n,,,,,\r\n,TOTAL,0,0,0,0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Export e({{"P1EA.DTA", project_fixture::chart_file(c.lines)},
              {"P1EC.DTA", bytes_of(std::to_string(c.lines.size() + 1) + "\r\n")}});
    EXPECT_EQ(e.csv().at("Elements"), c.elements);
  }
  Export before({{"P1EA.DTA", project_fixture::chart_file(cases[0].lines)}, {"P1EC.DTA", bytes_of("4\r\n")}});
  EXPECT_NE(before.csv().at("Chart").find("\r\n2,A,A. GET,REACH,1,R,3.5,0,,1,,3.5,3.5,\r\n"),
            std::string::npos);
}

TEST(ProjectExport, ATableOnlyWhereItsFileIs) {
  const Files all = project_fixture::sample_project();
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> tables;
  };
  const Case cases[] = {
      {{"P1EA.DTA", "P1EC.DTA"}, {"Chart", "Elements", "Header"}},
      {{"P1OS.DTA", "P1SC.DTA"}, {"Summary"}},
      {{"P1OE.DTA"}, {"Observation"}},
      {{"P1G.DTA"}, {"Facilities"}},
      {{"P1G.DTA", "P1OE.DTA", "P1EA.DTA"}, {"Observation", "Facilities"}},  // no count: no chart
  };
  for (const Case& c : cases) {
    Files present;
    for (const std::string& name : c.files) present[name] = all.at(name);
    Export e(present);
    e.csv();
    EXPECT_EQ(e.order, c.tables) << c.files.front();
  }
  Export lower_case({{"p1g.DTA", all.at("P1G.DTA")}});  // a name differing in case is used
  EXPECT_EQ(lower_case.csv().count("Facilities"), 1u);
}

TEST(ProjectExport, BadFilesAreNamedWithTheirReasonAndNothingIsWritten) {
  constexpr float kNaN = __builtin_nanf("");
  constexpr float kInfinity = __builtin_inff();
  const Files all = project_fixture::sample_project();
  const std::string kNotACount =
      "P1EC.DTA: the chart count is not a whole number from 1 to 999 (a corrupt or foreign file)";
  struct Case {
    const char* name;
    Files files;
    std::string error;
  };
  const Case cases[] = {
      {"no file of the project",
       {{"P2G.DTA", all.at("P1G.DTA")}},
       "P1: no project files (P1G.DTA, P1EC.DTA, P1OE.DTA, P1SC.DTA not found)"},
      {"count without chart", {{"P1EC.DTA", bytes_of("3\r\n")}}, "P1EA.DTA: no such file"},
      {"empty chart count",
       {{"P1EC.DTA", {}}, {"P1EA.DTA", all.at("P1EA.DTA")}},
       "P1EC.DTA: the file ends too early (empty or cut short)"},
      {"count beyond 16 bits",
       {{"P1EC.DTA", bytes_of("99999999999\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}},
       kNotACount},
      {"count of a text", {{"P1EC.DTA", bytes_of("abc\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}}, kNotACount},
      {"count of 1000", {{"P1EC.DTA", bytes_of("1000\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}}, kNotACount},
      {"count of 0", {{"P1EC.DTA", bytes_of("0\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}}, kNotACount},
      {"negative count", {{"P1EC.DTA", bytes_of("-5\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}}, kNotACount},
      {"count not whole", {{"P1EC.DTA", bytes_of("6.5\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}}, kNotACount},
      {"count one past the records",
       {{"P1EC.DTA", bytes_of("8\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}},
       "P1EC.DTA: the chart count 8 points past the end of P1EA.DTA (7 whole records)"},
      {"count of 999 for a chart of 7 records",
       {{"P1EC.DTA", bytes_of("999\r\n")}, {"P1EA.DTA", all.at("P1EA.DTA")}},
       "P1EC.DTA: the chart count 999 points past the end of P1EA.DTA (7 whole records)"},
      {"count beyond a chart cut inside a record",
       {{"P1EC.DTA", bytes_of("3\r\n")}, {"P1EA.DTA", Files::mapped_type(200, ' ')}},
       "P1EC.DTA: the chart count 3 points past the end of P1EA.DTA (1 whole records)"},
      {"TMU that is not a number",
       {{"P1EC.DTA", bytes_of("3\r\n")},
        {"P1EA.DTA",
         project_fixture::chart_file({{"A", 1, "", 1, 0, "", 1, ""}, {"B", 1, "", kNaN, 5, "", 1, ""}})}},
       "P1EA.DTA: record 3: a stored value is not a number (a corrupt or foreign file)"},
      {"infinite TMU",
       {{"P1EC.DTA", bytes_of("2\r\n")},
        {"P1EA.DTA", project_fixture::chart_file({{"A", 1, "", kInfinity, 0, "", 1, ""}})}},
       "P1EA.DTA: record 2: a stored value is out of range (a corrupt or foreign file)"},
      {"summary count without summary", {{"P1SC.DTA", bytes_of("3\r\n")}}, "P1OS.DTA: no such file"},
      {"summary count of a billion",
       {{"P1SC.DTA", bytes_of("1e9\r\n")}, {"P1OS.DTA", all.at("P1OS.DTA")}},
       "P1SC.DTA: a stored value is out of range (a corrupt or foreign file)"},
      {"empty summary count",
       {{"P1SC.DTA", {}}, {"P1OS.DTA", all.at("P1OS.DTA")}},
       "P1SC.DTA: the file ends too early (empty or cut short)"},
      {"summary TMU that is not a number",
       {{"P1SC.DTA", bytes_of("2\r\n")}, {"P1OS.DTA", project_fixture::summary_record("X", kNaN, 10, 1)}},
       "P1OS.DTA: record 1: a stored value is not a number (a corrupt or foreign file)"},
      {"a good file before a bad one still fails",
       {{"P1G.DTA", all.at("P1G.DTA")}, {"P1EC.DTA", {}}, {"P1EA.DTA", {}}},
       "P1EC.DTA: the file ends too early (empty or cut short)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Export e(c.files);
    EXPECT_EQ(e.error(), c.error);
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(e.disk.bytes(name), bytes) << name;
    EXPECT_EQ(e.disk.names().size(), c.files.size());
  }
}

// Shown by the sheets without fault, so exported as well: short and foreign records, zero
// bytes and PC characters.
TEST(ProjectExport, ForeignButReadableFilesAreExported) {
  struct Case {
    const char* name;
    Files files;
    const char* table;
    std::string csv;
  };
  const Case cases[] = {
      {"count of a chart of the header only",
       {{"P1EC.DTA", bytes_of("  1")}, {"P1EA.DTA", project_fixture::chart_file({})}},
       "Elements",
       "Element,Heading,TMU,Hours,Minutes,Seconds\r\n,,,,,\r\n,TOTAL,0,0,0,0\r\n"},
      {"facilities record of 5 bytes with zero bytes",
       {{"P1G.DTA", bytes_of(std::string_view("\xB0X\0\0 ", 5))}},
       "Facilities",
       "Field,Value\r\nCity/"
       "State,\xE2\x96\x91X\r\nFacility,\r\nAddress,\r\nDate,\r\nPlanner,\r\nTelephone,\r\n"},
      {"completions that are not a number",
       {{"P1OE.DTA",
         [] {
           project_fixture::Bytes r(120, ' ');
           project_fixture::put_float(r, 109, __builtin_nanf(""));
           return r;
         }()}},
       "Observation",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Export e(c.files);
    const std::string csv = e.csv().at(c.table);
    if (c.csv.empty()) {
      EXPECT_NE(csv.find("Activity completions,"), std::string::npos);
      EXPECT_EQ(csv.find("Activity completions,\r\n"), std::string::npos) << "shown as the sheet shows it";
    } else {
      EXPECT_EQ(csv, c.csv);
    }
  }
}

TEST(ProjectExport, ElementLetters) {
  const std::pair<size_t, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                  {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [k, letters] : cases) EXPECT_EQ(mtm::element_letter(k), letters) << k;
}

TEST(ProjectExport, StoredTextAsUtf8WithoutPadding) {
  const std::pair<std::string, std::string> cases[] = {
      {"ABC   ", "ABC"},
      {" LEAD ", " LEAD"},  // leading blanks are text
      {std::string("\0\0\0", 3), ""},
      {"\x80\x81 \xE1", "\xC3\x87\xC3\xBC \xC3\x9F"},
      {"\x01\x7F", "\xE2\x98\xBA\xE2\x8C\x82"},  // control bytes are their PC glyphs
      {"\xFF", "\xC2\xA0"},                      // a non-breaking blank is not padding
  };
  for (const auto& [stored, utf8] : cases) EXPECT_EQ(mtm::stored_text(stored), utf8);
}

}  // namespace
