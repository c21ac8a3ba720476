// The PDF and text files written on the real file system: page count, page size, title and
// creator (pdfinfo), each page's text (pdftotext) against the text output and its margin
// line, the chart printout's pages cut where it ends them, the sheet size by --paper and
// by the system's setting, a page rendered (pdftoppm), print-pdf of a printout made by the
// program, and output files written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "command_run.h"
#include "frontend/pages/paper.h"
#include "frontend/pages/pdf_pages.h"
#include "frontend/pages/pdf_pages_plugin.h"
#include "frontend/pages/text_pages.h"
#include "mtm/chart_review.h"
#include "posix_fixture.h"
#include "report_fixture.h"

namespace {

using testing_support::file_text;
using testing_support::output_of;
using testing_support::TempDirectory;
using testing_support::write_file;

// Takes the value from a line such as "Pages:          5", without the blanks before it. The colon
// is part of the search, so "Page size" and "Pages" cannot be confused; a field that is not there
// gives an empty string.
std::string info_field(const std::string& info, const std::string& field) {
  const size_t at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// Comparing words instead of raw text leaves out the spacing, which pdftotext works out from
// positions on the page and need not reproduce blank for blank.
std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words pdftotext finds on sheet `number` of `count`: the form's, then its margin line.
std::vector<std::string> sheet_words(const std::string& form, size_t number, size_t count) {
  std::vector<std::string> words = words_of(form);
  for (const char* word : {"page", "", "of", ""}) words.push_back(word);
  words[words.size() - 3] = std::to_string(number);
  words.back() = std::to_string(count);
  return words;
}

std::string pdf_page_text(const std::string& pdf, size_t number) {
  const std::string page = std::to_string(number);
  return output_of("pdftotext -layout -enc UTF-8 -f " + page + " -l " + page + " " + pdf + " -");
}

// Sets an environment variable (or unsets it, for none) while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedVariable() { set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// n form feeds give n + 1 pieces. The text output puts form feeds only between forms, so the
// number of pieces is the number of forms.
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
    // Every 15th line is a heading, i = 0, 15 up to 105, which makes 8 headings and 112 elements.
    // The number is appended at run time, since digits written straight after \xB0 in the literal
    // would be read as part of the escape.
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
  // Holds for failing commands too: results go to the file named by -o and messages to standard
  // error, so standard output stays empty.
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
  ASSERT_EQ(report({"PRESS1", "--all", "-C", "work", "-o", "press1.pdf", "--paper", "letter"}, &err), 0)
      << err;
  ASSERT_EQ(report({"-C", "work", "PRESS1", "--all", "-o", "press1.txt"}, &err), 0) << err;
  std::filesystem::current_path("work");
  const std::vector<std::string> forms = split_forms(file_text("press1.txt"));
  ASSERT_GE(forms.size(), 5u);

  const std::string info = output_of("pdfinfo press1.pdf");
  EXPECT_EQ(info_field(info, "Title"), "MTM reports for project PRESS1");
  EXPECT_EQ(info_field(info, "Creator"), "mtmanal report");
  EXPECT_EQ(info_field(info, "Page size").rfind("612 x 792 pts", 0), 0u);
  // The PDF holds the text's forms in order, numbered through with the sheets of the
  // simultaneous-motion chart (a drawing, in the PDF only) among them.
  const size_t sheets = std::stoul(info_field(info, "Pages"));
  size_t form = 0;
  size_t drawn = 0;
  for (size_t p = 1; p <= sheets; ++p) {
    const std::string text = pdf_page_text("press1.pdf", p);
    if (text.find("Simultaneous-motion chart") != std::string::npos) {
      ++drawn;
      continue;
    }
    ASSERT_LT(form, forms.size()) << "page " << p;
    EXPECT_EQ(words_of(text), sheet_words(forms[form], p, sheets)) << "page " << p;
    ++form;
  }
  EXPECT_EQ(form, forms.size());
  EXPECT_GE(drawn, 1u);
  // Nothing but the two outputs beside the project: no temporary file is left.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(entry.path().extension() == ".DTA" || name == "press1.pdf" || name == "press1.txt") << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(".."), std::filesystem::directory_iterator()),
            1);
}

// A chart of `count` lines "LINE 1", "LINE 2", ... with no element headings, as files of
// the current directory.
void write_chart(int count) {
  frontend::MemoryDisk disk;
  std::vector<mtm::ChartLine> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back(chart_fixture::left_only("LINE " + std::to_string(i), 10.5f));
  chart_fixture::put_chart(disk, "PRESS1", chart_fixture::sample_header(), lines);
  for (const std::string& name : disk.names()) write_file(name, disk.text(name));
}

// The chart printout ends a page after every 44 chart lines with its PAGE footer: each PDF
// sheet holds one such page, the footer its last line before the margin, and the next
// sheet begins with the chart line after it.
TEST(PdfOutput, ChartSheetsCutWhereThePrintoutEndsItsPages) {
  struct Case {
    int lines;
    size_t sheets;
  };
  for (const Case& c : {Case{55, 2}, Case{998, 23}}) {
    TempDirectory temp;
    write_chart(c.lines);
    std::string err;
    ASSERT_EQ(report({"PRESS1", "--chart", "-o", "chart.pdf", "--paper", "a4"}, &err), 0) << err;
    ASSERT_EQ(report({"PRESS1", "--chart", "-o", "chart.txt"}, &err), 0) << err;
    const std::vector<std::string> forms = split_forms(file_text("chart.txt"));
    ASSERT_EQ(forms.size(), c.sheets) << c.lines;
    EXPECT_EQ(info_field(output_of("pdfinfo chart.pdf"), "Pages"), std::to_string(c.sheets));
    for (size_t k = 1; k <= c.sheets; ++k) {
      const std::vector<std::string> words = words_of(pdf_page_text("chart.pdf", k));
      EXPECT_EQ(words, sheet_words(forms[k - 1], k, c.sheets)) << c.lines << " lines, sheet " << k;
      ASSERT_GE(words.size(), 6u);
      const std::vector<std::string> last(words.end() - 6, words.end());
      if (k < c.sheets) {
        const std::vector<std::string> footer = {"PAGE", std::to_string(k),       "page", std::to_string(k),
                                                 "of",   std::to_string(c.sheets)};
        EXPECT_EQ(last, footer) << c.lines << " lines, sheet " << k;
      } else {
        EXPECT_EQ(std::find(words.begin(), words.end(), "PAGE"), words.end())
            << "the last sheet has no footer";
        EXPECT_NE(std::find(words.begin(), words.end(), "TOTAL"), words.end());
      }
      if (k > 1) {
        const std::vector<std::string> first(words.begin(), words.begin() + 2);
        EXPECT_EQ(first, (std::vector<std::string>{"LINE", std::to_string(44 * (k - 1) + 1)}))
            << c.lines << " lines, sheet " << k;
      }
    }
  }
}

// The sheet size: --paper, else PAPERSIZE, else the papersize file (PAPERCONF names it),
// else Letter; a size the program does not make falls back as documented.
TEST(PdfOutput, SheetSizeByTheOptionOrTheSystem) {
  struct Case {
    std::optional<std::string> papersize;
    std::optional<std::string> file;  ///< the papersize file's text
    std::vector<std::string> option;
    const char* size;
  };
  const char* const a4 = "595.276 x 841.89 pts (A4)";
  const char* const letter = "612 x 792 pts (letter)";
  const Case cases[] = {
      {std::nullopt, std::nullopt, {}, letter},
      {"a4", std::nullopt, {}, a4},
      {std::nullopt, "# set by the administrator\na4\n", {}, a4},
      {"letter", "a4\n", {}, letter},
      {"A4", std::nullopt, {"--paper", "letter"}, letter},
      {std::nullopt, "letter\n", {"--paper=a4"}, a4},
      {"a5", std::nullopt, {}, a4},
      {"legal", std::nullopt, {}, letter},
  };
  TempDirectory temp;
  write_project(".");
  write_file("LPT1.TXT", "PRINTED\r\n");
  for (const Case& c : cases) {
    if (c.file) write_file("papersize", *c.file);
    const ScopedVariable papersize("PAPERSIZE", c.papersize);
    const ScopedVariable papersize_file("PAPERCONF",
                                        (temp.path() / (c.file ? "papersize" : "none")).string());
    for (const std::string command : {"report", "print-pdf"}) {
      std::vector<std::string> args = {"-o", "sheets.pdf"};
      if (command == "report") args.insert(args.begin(), {"PRESS1", "--facilities"});
      args.insert(args.end(), c.option.begin(), c.option.end());
      std::string err;
      ASSERT_EQ(mtmanal(command, args, &err), 0) << err;
      EXPECT_EQ(info_field(output_of("pdfinfo sheets.pdf"), "Page size"), c.size)
          << command << " " << c.papersize.value_or("(unset)") << " / " << c.file.value_or("(no file)");
    }
    std::filesystem::remove("papersize");
  }
}

TEST(PdfOutput, APageRenderedAtTheFormsSize) {
  TempDirectory temp;
  write_project(".");
  ASSERT_EQ(report({"PRESS1", "--chart", "-o", "chart.pdf", "--paper=letter"}), 0);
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
  const std::string first = pdf_page_text("lpt1.pdf", 1);
  EXPECT_EQ(words_of(first), sheet_words(forms[0], 1, forms.size()));
  EXPECT_NE(first.find("REACH ░1"), std::string::npos);
}

// A printer file of many read pieces and many forms, its lines across the pieces' edges:
// the text is the whole file's layout, the PDF has as many sheets, the last "page n of n".
TEST(PdfOutput, PrintPdfOfALargePrinterFileStreamed) {
  TempDirectory temp;
  std::string bytes;
  for (int i = 0; bytes.size() < 300 * 1024; ++i) {
    bytes +=
        "LINE " + std::to_string(i) + " \xB0\xC9 " + std::string(static_cast<size_t>(i % 70), '-') + "\r\n";
    if (i % 97 == 0) bytes += "\f";
  }
  write_file("LPT1.TXT", bytes);
  std::string err;
  ASSERT_EQ(mtmanal("print-pdf", {"-o", "big.txt"}, &err), 0) << err;
  ASSERT_EQ(mtmanal("print-pdf", {"-o", "big.pdf"}, &err), 0) << err;
  frontend::Paper whole;
  whole.send(bytes);
  const std::vector<frontend::PaperPage> pages = whole.pages();
  EXPECT_EQ(file_text("big.txt"), frontend::text_of_pages(pages));
  ASSERT_GT(pages.size(), 100u);
  EXPECT_EQ(info_field(output_of("pdfinfo big.pdf"), "Pages"), std::to_string(pages.size()));
  const std::string last = pdf_page_text("big.pdf", pages.size());
  EXPECT_NE(last.find(frontend::margin_line(pages.size(), pages.size())), std::string::npos);
}

// A PDF without its creation date, the one line two runs may differ in.
std::string without_creation_date(std::string pdf) {
  const size_t at = pdf.find("/CreationDate");
  if (at != std::string::npos) pdf.erase(at, pdf.find('\n', at) - at);
  return pdf;
}

// The plugin's streaming document: its bytes arrive while sheets are drawn, together the
// whole document's; a sink's failure comes through as it was thrown, in whichever call
// makes bytes, and the document then stays quiet.
TEST(PdfOutput, StreamedDocumentIsTheWholeOneAndPassesOnItsSinksFailure) {
  const frontend::PdfPagesPlugin& plugin = frontend::pdf_pages_plugin();
  frontend::Paper paper;
  for (int i = 0; i < 40; ++i) paper.send("FORM " + std::to_string(i) + " \xB0\xC9\r\n\f");
  const std::vector<frontend::PaperPage> forms = paper.pages();
  const frontend::PdfInfo info{"title", "creator"};
  const frontend::SheetSize sheet = frontend::sheet_size(frontend::PaperSize::kA4);
  const auto draw_all = [&](frontend::SheetDocument& document, std::string& bytes, size_t& during) {
    for (size_t f = 0; f < forms.size(); ++f)
      document.add_sheet(plugin.form_sheet(forms[f], f + 1, forms.size(), sheet));
    during = bytes.size();
    document.finish();
  };
  std::string streamed;
  size_t during = 0;
  const auto document =
      plugin.pdf_sheet_document([&streamed](std::string_view bytes) { streamed.append(bytes); }, sheet, info);
  draw_all(*document, streamed, during);
  EXPECT_GT(during, streamed.size() / 2) << "the sheets' bytes came only at the end";
  EXPECT_EQ(without_creation_date(streamed),
            without_creation_date(plugin.pdf_of_pages(forms, info, frontend::PaperSize::kA4)));

  struct Full : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  for (const size_t limit : {size_t{0}, during / 2, during, streamed.size() - 1}) {
    std::string kept;
    size_t calls_after_failure = 0;
    bool failed = false;
    const auto failing = plugin.pdf_sheet_document(
        [&](std::string_view bytes) {
          if (failed) ++calls_after_failure;
          if (kept.size() + bytes.size() > limit) {
            failed = true;
            throw Full("disk full");
          }
          kept.append(bytes);
        },
        sheet, info);
    size_t ignored = 0;
    EXPECT_THROW(draw_all(*failing, kept, ignored), Full) << limit;
    EXPECT_EQ(calls_after_failure, 0u) << limit;
  }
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
  EXPECT_EQ(err, "mtmanal report: PEA.DTA: no such file\n");
  std::filesystem::remove_all("work");
  // No temporary file is left beside a failed output: only the project, old.txt and taken.pdf.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(entry.path().extension() == ".DTA" || name == "old.txt" || name == "taken.pdf") << name;
  }
}

}  // namespace
