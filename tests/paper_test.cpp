// Printer bytes laid out on 66-line continuous forms, the printout's own page ends, the
// forms as UTF-8 text, and the sheet size chosen by --paper or by the system.
#include "frontend/pages/paper.h"

#include <gtest/gtest.h>

#include "frontend/console/cp437.h"
#include "frontend/pages/page_formats.h"
#include "frontend/pages/paper_size.h"
#include "frontend/pages/text_pages.h"

namespace frontend {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// `count` lines "1" to "count", each ended by CR LF.
std::string numbered_lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += std::to_string(i) + "\r\n";
  return bytes;
}

Pages numbered_pages(std::initializer_list<std::pair<int, int>> ranges) {
  Pages pages;
  for (const auto& [first, last] : ranges) {
    pages.emplace_back();
    for (int i = first; i <= last; ++i) pages.back().push_back(std::to_string(i));
  }
  return pages;
}

// The forms' lines as UTF-8, trailing blanks kept.
Pages lines_of(const std::vector<PaperPage>& pages) {
  Pages out;
  for (const PaperPage& page : pages) {
    out.emplace_back();
    for (const std::u32string& line : page.lines) out.back().push_back(utf8_of(line));
  }
  return out;
}

struct LayoutCase {
  const char* name;
  std::string bytes;
  Pages pages;
};

TEST(Paper, LaysBytesOutOnForms) {
  const std::string eighty(80, 'X');
  const LayoutCase cases[] = {
      {"CR LF ends a line", "AB\r\nCD\r\n", {{"AB", "CD"}}},
      {"a bare LF ends a line", "AB\nCD\n", {{"AB", "CD"}}},
      {"empty lines are lines", "\r\n\r\nA\r\n", {{"", "", "A"}}},
      {"a last line without its end", "AB\r\nCD", {{"AB", "CD"}}},
      {"66 lines fill one form", numbered_lines(66), numbered_pages({{1, 66}})},
      {"the 67th line goes on the next form", numbered_lines(67), numbered_pages({{1, 66}, {67, 67}})},
      {"three forms", numbered_lines(140), numbered_pages({{1, 66}, {67, 132}, {133, 140}})},
      {"a form feed starts a new form", "A\r\n\fB\r\n", {{"A"}, {"B"}}},
      {"a form feed ends a begun line", "A\fB\r\n", {{"A"}, {"B"}}},
      {"form feeds at the top of a form move nothing", "\f\fA\r\n\f\f", {{"A"}}},
      {"a form feed after a full form makes no empty form", numbered_lines(66) + "\f67\r\n",
       numbered_pages({{1, 66}, {67, 67}})},
      {"a line longer than 80 goes on", eighty + "YZ\r\n", {{eighty, "YZ"}}},
      {"80 characters and CR LF are one line", eighty + "\r\nA\r\n", {{eighty, "A"}}},
      {"CR alone overprints; a blank leaves what is under it", "ABC\rX Z\r\n", {{"XBZ"}}},
      {"a tab goes to the next multiple of 8", "A\tB\t\tC\r\n", {{"A       B               C"}}},
      {"PC characters as Unicode", "\x81\xC9\xCD\xB0\xE9\r\n", {{"ü╔═░Θ"}}},
      {"NUL is a blank, other controls their PC glyphs",
       std::string("A\0B\x01\x1B", 5) + "\r\n",
       {{"A B☺←"}}},
      {"nothing printed, no form", "", {}},
  };
  for (const LayoutCase& c : cases) {
    Paper paper;
    paper.send(c.bytes);
    EXPECT_EQ(lines_of(paper.pages()), c.pages) << c.name;
  }
}

TEST(Paper, BytesSplitAcrossSendsLayOutTheSame) {
  const std::string bytes = "AB\rX\r\n" + numbered_lines(70) + "\fC\tD";
  Paper whole;
  whole.send(bytes);
  Paper bytewise;
  for (char c : bytes) bytewise.send(std::string_view(&c, 1));
  EXPECT_EQ(lines_of(bytewise.pages()), lines_of(whole.pages()));
}

TEST(Paper, EachReportOnANewForm) {
  Paper paper;
  paper.next_form();  // before anything: no empty form
  paper.send("CHART\r\n");
  paper.next_form();
  paper.send("SUMMARY");  // a line not yet ended is ended by the next form
  paper.next_form();
  paper.send("FACILITIES\r\n");
  EXPECT_EQ(lines_of(paper.pages()), (Pages{{"CHART"}, {"SUMMARY"}, {"FACILITIES"}}));
}

// Bytes with '|' where the printout ends its page.
void send_with_page_ends(Paper& paper, const std::string& bytes) {
  size_t start = 0;
  for (size_t end; (end = bytes.find('|', start)) != std::string::npos; start = end + 1) {
    paper.send(bytes.substr(start, end - start));
    paper.end_page();
  }
  paper.send(bytes.substr(start));
}

TEST(Paper, ThePrintoutsOwnPageEndsBeginAForm) {
  const std::string blank_lines(8, '\n');
  const auto then_x = [](Pages pages) {
    pages.push_back({"X"});
    return pages;
  };
  Pages blanks_cut = then_x(numbered_pages({{1, 60}}));
  blanks_cut[0].resize(66);  // six of the eight blank lines fit; two would begin a form
  Pages runs_on = then_x(numbered_pages({{1, 66}, {67, 70}}));
  runs_on[1].push_back("");
  const LayoutCase cases[] = {
      {"the next line begins a form", "1\r\n2\r\n|3\r\n", {{"1", "2"}, {"3"}}},
      {"blank lines that fit stay on the page",
       "1\r\n" + blank_lines + "|2\r\n",
       {{"1", "", "", "", "", "", "", "", ""}, {"2"}}},
      {"blank lines that would fill a form of their own are left off",
       numbered_lines(60) + blank_lines + "|X\r\n", blanks_cut},
      {"a page longer than a form runs on over the next, its blank lines kept beside others",
       numbered_lines(70) + "\n|X\r\n", runs_on},
      {"at the top of a form a page end moves nothing", "|1\r\n||2\r\n", {{"1"}, {"2"}}},
      {"a line not yet ended is ended", "1|2", {{"1"}, {"2"}}},
      {"a page's only form is kept, blank or not", "\r\n\r\n|", {{"", ""}}},
  };
  for (const LayoutCase& c : cases) {
    Paper paper;
    send_with_page_ends(paper, c.bytes);
    EXPECT_EQ(lines_of(paper.pages()), c.pages) << c.name;
  }
}

// A sink that keeps the forms handed to it.
struct KeptForms : FormSink {
  void take(const PaperPage& form) override { forms.push_back(form); }
  std::vector<PaperPage> forms;
};

TEST(Paper, FormsHandedOnLayOutAsFormsKept) {
  const std::string bytes = "A\r\n|" + numbered_lines(70) + std::string(140, '\n') + "|B\fC" +
                            numbered_lines(60) + std::string(80, '\n') + "\f" + std::string(70, '\n') + "X";
  Paper kept;
  send_with_page_ends(kept, bytes);
  KeptForms sink;
  Paper handing_on(sink);
  send_with_page_ends(handing_on, bytes);
  handing_on.finish();
  EXPECT_EQ(lines_of(sink.forms), lines_of(kept.pages()));
}

TEST(Paper, AFormGoesOnOnceNothingCanChangeIt) {
  KeptForms sink;
  Paper paper(sink);
  paper.send(numbered_lines(66) + "67");
  EXPECT_EQ(sink.forms.size(), 1u);  // the full form; the second is still being filled
  paper.send("\r\n" + std::string(65 + 66 * 3, '\n'));
  EXPECT_EQ(sink.forms.size(), 2u);  // blank forms held: a page end would leave them off
  paper.end_page();
  paper.send("Z\r\n");
  EXPECT_EQ(sink.forms.size(), 2u);
  paper.send(std::string(65 + 66 + 1, '\n'));  // Z's form, a blank form and one blank line
  EXPECT_EQ(sink.forms.size(), 3u);
  paper.finish();
  const auto form = [](std::string first, size_t lines) {
    std::vector<std::string> form(lines);
    form[0] = std::move(first);
    return form;
  };
  Pages expected = numbered_pages({{1, 66}});
  for (auto f : {form("67", 66), form("Z", 66), form("", 66), form("", 1)}) expected.push_back(f);
  EXPECT_EQ(lines_of(sink.forms), expected);
}

TEST(TextPages, LinesWithoutTrailingBlanksAndFormFeedsBetweenForms) {
  Paper paper;
  paper.send("A   \r\n   \r\n\xB0 B  \r\n\fC\r\n");
  EXPECT_EQ(text_of_pages(paper.pages()), "A\n\n░ B\n\fC\n");
  EXPECT_EQ(text_of_pages({}), "");
}

TEST(PageFormats, ChosenByTheOutputExtension) {
  EXPECT_EQ(page_format_of("out.pdf"), PageFormat::kPdf);
  EXPECT_EQ(page_format_of("dir/OUT.PDF"), PageFormat::kPdf);
  EXPECT_EQ(page_format_of("out.txt"), PageFormat::kText);
  EXPECT_EQ(page_format_of("Out.Txt"), PageFormat::kText);
  for (const char* other : {"out.doc", "outpdf", ".pdf", "out.pdf.gz", ""}) {
    EXPECT_EQ(page_format_of(other), std::nullopt) << other;
  }
}

TEST(PaperSize, TheSystemsPaper) {
  struct Case {
    SystemPaper system;
    PaperSize paper;
  };
  const Case cases[] = {
      {{std::nullopt, std::nullopt}, PaperSize::kLetter},
      {{"a4", std::nullopt}, PaperSize::kA4},
      {{"A4", "letter\n"}, PaperSize::kA4},  // the variable wins
      {{"", "a4\n"}, PaperSize::kA4},        // an empty variable counts as unset
      {{"letter", "a4\n"}, PaperSize::kLetter},
      {{std::nullopt, "# the system's paper\n\n  a4  # set by hand\n"}, PaperSize::kA4},
      {{std::nullopt, "Letter"}, PaperSize::kLetter},
      {{std::nullopt, "# nothing but comments\n"}, PaperSize::kLetter},
      {{std::nullopt, ""}, PaperSize::kLetter},
      {{"a5", std::nullopt}, PaperSize::kA4},  // other ISO A and B sizes: A4
      {{std::nullopt, "B5\n"}, PaperSize::kA4},
      {{"a3", std::nullopt}, PaperSize::kA4},
      {{"legal", "a4"}, PaperSize::kLetter},  // any other name: Letter
      {{"executive", std::nullopt}, PaperSize::kLetter},
      {{"a", std::nullopt}, PaperSize::kLetter},
      {{"a4x", std::nullopt}, PaperSize::kLetter},
      {{"b5jis", std::nullopt}, PaperSize::kLetter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(system_paper_size(c.system), c.paper)
        << c.system.variable.value_or("(unset)") << " / " << c.system.file_text.value_or("(no file)");
  }
}

TEST(PaperSize, ChosenByTheOptionOverTheSystem) {
  const CommandOption options[] = {kPaperOption};
  const SystemPaper a4_system{"a4", std::nullopt};
  EXPECT_EQ(chosen_paper_size(parse_arguments({}, options), a4_system), PaperSize::kA4);
  EXPECT_EQ(chosen_paper_size(parse_arguments({"--paper", "letter"}, options), a4_system),
            PaperSize::kLetter);
  EXPECT_EQ(chosen_paper_size(parse_arguments({"--paper=LETTER"}, options), a4_system), PaperSize::kLetter);
  EXPECT_EQ(chosen_paper_size(parse_arguments({"--paper=A4"}, options), {}), PaperSize::kA4);
  for (const char* bad : {"legal", "a5", ""}) {
    try {
      chosen_paper_size(parse_arguments({std::string("--paper=") + bad}, options), a4_system);
      ADD_FAILURE() << bad << " was taken";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("unknown paper size '") + bad + "' (a4 or letter)");
    }
  }
  EXPECT_EQ(sheet_size(PaperSize::kLetter).width, 612);
  EXPECT_EQ(sheet_size(PaperSize::kLetter).height, 792);
  EXPECT_NEAR(sheet_size(PaperSize::kA4).width, 595.276, 0.001);
  EXPECT_NEAR(sheet_size(PaperSize::kA4).height, 841.890, 0.001);
}

}  // namespace
}  // namespace frontend
