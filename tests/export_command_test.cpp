// mtmanal export on the real file system: the workbook read back from its sheet XML (with
// unzip), the CSV files, -C and -o, and bad input: one line on standard error, status 1
// or 2, no output file or temporary file left behind, every data file as it was.
#include "apps/export_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "apps/mtmanal_commands.h"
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
  }
  std::string at(const std::string& sheet, const std::string& ref) const {
    const auto s = cells.find(sheet);
    if (s == cells.end() || s->second.count(ref) == 0) return "(none)";
    return s->second.at(ref);
  }
  float single_at(const std::string& sheet, const std::string& ref) const {
    return std::stof(at(sheet, ref));
  }

  std::vector<std::string> names;
  std::map<std::string, std::string> xml;
  std::map<std::string, std::map<std::string, std::string>> cells;
  std::string styles;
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
  EXPECT_EQ(book.names,
            (std::vector<std::string>{"Chart", "Elements", "Summary", "Observation", "Facilities"}));
  const std::pair<const char*, const char*> texts[] = {
      {"A1", "text:Record"},
      {"B3", "text:A"},
      {"C6", "text:B. PLACE, SECURE"},
      {"D6", "text:MOVE \"QUICK\""},
      {"D7", "text:\xC3\x87\xC3\x89TAGE"},
      {"M4", "text:left"},
      {"M6", "text:right"},
      {"A3", "3"},
      {"E3", "2"},
  };
  for (const auto& [ref, value] : texts) EXPECT_EQ(book.at("Chart", ref), value) << ref;
  EXPECT_EQ(book.at("Chart", "M3"), "(none)") << "no limiting hand: no cell";
  // TMU values: the stored single in full, read back as that single.
  EXPECT_EQ(book.single_at("Chart", "G3"), 12.5f);
  EXPECT_EQ(book.single_at("Chart", "L3"), 12.5f) << "one hand: the frequency is not applied";
  EXPECT_EQ(book.single_at("Chart", "H4"), 1.9f);
  EXPECT_NE(book.at("Chart", "H4"), "1.9") << "the single's full value, not its short form";
  EXPECT_EQ(book.single_at("Chart", "L6"), 26.25f);
  EXPECT_EQ(book.at("Elements", "B4"), "text:TOTAL");
  EXPECT_EQ(book.single_at("Elements", "C2"), 16.5f);
  EXPECT_EQ(book.single_at("Elements", "C4"), 1000.0f);
  EXPECT_DOUBLE_EQ(std::stod(book.at("Elements", "F4")), 36.0);
  EXPECT_EQ(book.single_at("Summary", "C2"), 0.000331f);
  EXPECT_EQ(book.single_at("Summary", "G4"), 0.0176141f);
  EXPECT_EQ(book.at("Summary", "D3"), "15");
  EXPECT_EQ(book.at("Observation", "B10"), "12");
  EXPECT_EQ(book.at("Observation", "B35"), "text:SEE SKETCH, P.2");
  EXPECT_EQ(book.at("Facilities", "B3"), "text:CAF\xC3\x89 WORKS");
  for (const std::string& sheet : book.names) {
    EXPECT_NE(book.xml.at(sheet).find(
                  "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
              std::string::npos)
        << sheet;
    EXPECT_NE(book.xml.at(sheet).find("<col min=\"1\" max=\"1\" width="), std::string::npos) << sheet;
  }
  EXPECT_NE(book.styles.find("formatCode=\"0.0\""), std::string::npos);
  EXPECT_NE(book.styles.find("<b/>"), std::string::npos);
}

TEST(ExportCommand, CsvFilesDirectoryAndOutput) {
  testing_support::TempDirectory temp;
  fs::create_directories("study/out");
  put_project("study");
  ASSERT_EQ(mtmanal({"export", "-C", "study", "P1", "--format=csv", "-o", "out"}).status, 0);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("study/out"))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"P1-chart.csv", "P1-elements.csv", "P1-summary.csv",
                                          "P1-observation.csv", "P1-facilities.csv"}));
  EXPECT_EQ(file_text("study/out/P1-elements.csv"),
            "Element,Heading,TMU,Hours,Minutes,Seconds\r\nA,A. GET PART,16.5,,,\r\n"
            "B,\"B. PLACE, SECURE\",983.5,,,\r\n,TOTAL,1000,0.01,0.6,36\r\n");
  ASSERT_EQ(mtmanal({"-C", "study", "export", "P1", "-o", "out/book.xlsx"}).status, 0);
  EXPECT_EQ(Workbook("study/out/book.xlsx").names.size(), 5u);
  testing_support::write_file("study/P1.xlsx", "old");
  ASSERT_EQ(mtmanal({"-C", "study", "export", "P1"}).status, 0);
  EXPECT_EQ(Workbook("study/P1.xlsx").names.size(), 5u) << "an earlier workbook is replaced";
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
       "mtmanal export: the project name is empty (try 'mtmanal export --help')\n"},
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

}  // namespace
