// The PDF and text files written on the real file system: page count, page size, title and
// creator (pdfinfo), each page's text (pdftotext) against the text output, a page rendered
// (pdftoppm), print-pdf of a printout made by the program, and output files written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "command_run.h"
#include "mtm/chart_review.h"
#include "posix_fixture.h"
#include "report_fixture.h"

namespace {

using testing_support::file_text;
using testing_support::TempDirectory;
using testing_support::write_file;

// Standard output of a command line that must succeed.
std::string output_of(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

std::string info_field(const std::string& info, const std::string& field) {
  const size_t at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> split_forms(const std::string& text) {
  std::vector<std::string> forms;
  size_t start = 0;
  for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    forms.push_back(text.substr(start, end - start));
  }
  forms.push_back(text.substr(start));
  return forms;
}

// The small project, and a chart long enough for several forms, as files of `directory`.
void write_project(const std::string& directory) {
  frontend::MemoryDisk disk;
  report_fixture::put_project(disk, "PRESS1");
  std::vector<mtm::ChartLine> lines;
  for (int i = 0; i < 120; ++i) {
    lines.push_back(i % 15 == 0 ? chart_fixture::heading("STEP " + std::to_string(i))
                                : mtm::ChartLine{"REACH \xB0" + std::to_string(i), 2, "R10C", 11.3f, 5.6f,
                                                 "G1A", 1, "GRASP"});
  }
  chart_fixture::put_chart(disk, "PRESS1", chart_fixture::sample_header(), lines);
  std::filesystem::create_directories(directory);
  for (const std::string& name : disk.names()) write_file(directory + "/" + name, disk.text(name));
}

// `mtmanal COMMAND ARGS...` as the program runs it.
int mtmanal(const std::string& command, const std::vector<std::string>& args, std::string* err = nullptr) {
  std::vector<std::string> line = {command};
  line.insert(line.end(), args.begin(), args.end());
  const testing_support::CommandOutcome o = testing_support::run_program(apps::mtmanal_command_line(), line);
  EXPECT_EQ(o.out, "");
  if (err != nullptr) *err = o.err;
  return o.status;
}

int report(const std::vector<std::string>& args, std::string* err = nullptr) {
  return mtmanal("report", args, err);
}

TEST(PdfOutput, ReportPagesTextAndMetadata) {
  TempDirectory temp;
  write_project("work");
  std::string err;
  // -C DIR: the project's files and the output are both in DIR.
  ASSERT_EQ(report({"PRESS1", "--all", "-C", "work", "-o", "press1.pdf"}, &err), 0) << err;
  ASSERT_EQ(report({"-C", "work", "PRESS1", "--all", "-o", "press1.txt"}, &err), 0) << err;
  std::filesystem::current_path("work");
  const std::vector<std::string> forms = split_forms(file_text("press1.txt"));
  ASSERT_GE(forms.size(), 5u);

  const std::string info = output_of("pdfinfo press1.pdf");
  EXPECT_EQ(info_field(info, "Pages"), std::to_string(forms.size()));
  EXPECT_EQ(info_field(info, "Title"), "MTM reports for project PRESS1");
  EXPECT_EQ(info_field(info, "Creator"), "mtmanal report");
  EXPECT_EQ(info_field(info, "Page size").rfind("612 x 792 pts", 0), 0u);
  for (size_t p = 1; p <= forms.size(); ++p) {
    const std::string page = std::to_string(p);
    const std::string text =
        output_of("pdftotext -layout -enc UTF-8 -f " + page + " -l " + page + " press1.pdf -");
    EXPECT_EQ(words_of(text), words_of(forms[p - 1])) << "page " << p;
  }
  // Nothing but the two outputs beside the project: no temporary file is left.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(entry.path().extension() == ".DTA" || name == "press1.pdf" || name == "press1.txt") << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(".."), std::filesystem::directory_iterator()),
            1);
}

TEST(PdfOutput, APageRenderedAtTheFormsSize) {
  TempDirectory temp;
  write_project(".");
  ASSERT_EQ(report({"PRESS1", "--chart", "-o", "chart.pdf"}), 0);
  output_of("pdftoppm -png -r 80 -f 1 -l 1 chart.pdf page");
  const std::string png = file_text("page-1.png");
  ASSERT_GT(png.size(), 24u);
  const auto big_endian = [&png](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(png[at + i]);
    return v;
  };
  EXPECT_EQ(big_endian(16), 680u);  // 8.5 inches at 80 dots per inch
  EXPECT_EQ(big_endian(20), 880u);  // 11 inches
}

TEST(PdfOutput, PrintPdfOfAPrintoutTheProgramMade) {
  TempDirectory temp;
  write_project(".");
  testing_support::PosixRun run;
  mtm::MtmSession session{run.rt, "PRESS1"};
  run.terminal.type("Y\r");
  for (int i = 0; i < 200; ++i) run.terminal.press(frontend::key::kF1);
  run.terminal.type("N\r");
  mtm::run_chart_review(session);
  std::string err;
  ASSERT_EQ(mtmanal("print-pdf", {"-o", "lpt1.pdf"}, &err), 0) << err;
  ASSERT_EQ(mtmanal("print-pdf", {"-o", "printout.txt"}, &err), 0) << err;
  const std::vector<std::string> forms = split_forms(file_text("printout.txt"));
  EXPECT_EQ(info_field(output_of("pdfinfo lpt1.pdf"), "Pages"), std::to_string(forms.size()));
  const std::string first = output_of("pdftotext -layout -enc UTF-8 -f 1 -l 1 lpt1.pdf -");
  EXPECT_EQ(words_of(first), words_of(forms[0]));
  EXPECT_NE(first.find("REACH ░1"), std::string::npos);
}

TEST(PdfOutput, OutputWrittenWholeOrNotAtAll) {
  TempDirectory temp;
  write_project(".");
  write_file("old.txt", "OLD");
  ASSERT_EQ(report({"PRESS1", "--facilities", "-o", "old.txt"}), 0);
  EXPECT_NE(file_text("old.txt").find("NORTH PLANT"), std::string::npos);  // replaced

  std::string err;
  EXPECT_EQ(report({"PRESS1", "--all", "-o", "missing/r.pdf"}, &err), 1);
  EXPECT_EQ(err, "mtmanal report: missing/r.pdf: No such file or directory\n");
  std::filesystem::create_directory("taken.pdf");
  EXPECT_EQ(report({"PRESS1", "--all", "-o", "taken.pdf"}, &err), 1);
  EXPECT_EQ(err, "mtmanal report: taken.pdf: Is a directory\n");
  EXPECT_EQ(report({"PRESS1", "--all", "-C", "nowhere", "-o", "r.pdf"}, &err), 1);
  EXPECT_EQ(err, "mtmanal report: cannot change to directory 'nowhere': No such file or directory\n");
  EXPECT_EQ(report({"PRESS1", "--all", "-C", "old.txt", "-o", "r.pdf"}, &err), 1);
  EXPECT_EQ(err, "mtmanal report: cannot change to directory 'old.txt': Not a directory\n");
  // A file missing in -C DIR is named as it is found there.
  std::filesystem::create_directory("work");
  write_file("work/PEC.DTA", "2\r\n");
  EXPECT_EQ(report({"P", "--chart", "-C", "work", "-o", "r.txt"}, &err), 1);
  EXPECT_EQ(err, "mtmanal report: PEA.DTA: no such file (run-time error 53 at 3001)\n");
  std::filesystem::remove_all("work");
  // No temporary file is left beside a failed output: only the project, old.txt and taken.pdf.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(entry.path().extension() == ".DTA" || name == "old.txt" || name == "taken.pdf") << name;
  }
}

}  // namespace
