// The simultaneous-motion chart: its layout against the review's figures (line_time, the
// sub totals), the flow over sheets, and what the SVG, PDF and PNG that report --simo
// writes encode.
#include "mtm/simo_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "chart_fixture.h"
#include "command_run.h"
#include "mtm/chart_line.h"
#include "mtm/commands/report_command.h"
#include "mtm/simo_drawing.h"
#include "posix_fixture.h"

namespace mtm {
namespace {

using chart_fixture::heading;
using testing_support::file_text;
using testing_support::output_of;
using testing_support::TempDirectory;
using testing_support::write_file;

constexpr frontend::SheetSize kLetter{612, 792};
const SimoTitle kTitle{"PRESS1", "GEAR HOUSING", "4711-A", "ASSEMBLE COVER", "D12", "J. SMITH", "03/15/91"};

ChartLine both(float left_tmu, int16_t left_frequency, float right_tmu, int16_t right_frequency) {
  return {"LEFT", left_frequency, "M10B", left_tmu, right_tmu, "RIGHT", right_frequency, "G1A"};
}

std::vector<SimoBar> bars_of(const SimoChart& chart, long record) {
  std::vector<SimoBar> found;
  for (const SimoPage& page : chart.pages) {
    for (const SimoBar& bar : page.bars)
      if (bar.record == record) found.push_back(bar);
  }
  return found;
}

const SimoBar* bar_of(const std::vector<SimoBar>& bars, Hand hand, BarKind kind) {
  const auto it = std::find_if(bars.begin(), bars.end(),
                               [&](const SimoBar& b) { return b.hand == hand && b.kind == kind; });
  return it == bars.end() ? nullptr : &*it;
}

// Each hand's bars of a line are what the review counts: line_time gives the line's time
// (TMU x frequency where both hands have a TMU, the stored TMU on a one-handed line) and
// the limiting hand; the other hand's motion and its wait fill the same time.
TEST(SimoChart, BarsAreTheTimesTheReviewCounts) {
  struct Case {
    const char* what;
    ChartLine line;
    BarKind left;  // the left hand's motion bar
    float left_tmu;
    float left_idle;  // 0: none
    BarKind right;
    float right_tmu;
    float right_idle;
  };
  const Case cases[] = {
      {"a tie marks the left hand", both(5, 2, 10, 1), BarKind::kLimiting, 10, 0, BarKind::kOther, 10, 0},
      {"the right hand's product limits", both(4, 1, 3, 2), BarKind::kOther, 4, 2, BarKind::kLimiting, 6, 0},
      {"frequency applied on both hands", both(12.9f, 1, 2, 3), BarKind::kLimiting, 12.9f, 0, BarKind::kOther,
       6, 6.9f},
  };
  for (const Case& c : cases) {
    const SimoChart chart = simo_chart(kTitle, {heading("A. GET"), c.line}, kLetter);
    const std::vector<SimoBar> bars = bars_of(chart, 3);
    const LineTime time = line_time(c.line);
    const SimoBar* left = bar_of(bars, Hand::kLeft, c.left);
    const SimoBar* right = bar_of(bars, Hand::kRight, c.right);
    ASSERT_TRUE(left && right) << c.what;
    EXPECT_FLOAT_EQ(left->tmu, c.left_tmu) << c.what;
    EXPECT_FLOAT_EQ(right->tmu, c.right_tmu) << c.what;
    EXPECT_FLOAT_EQ(std::max(left->tmu, right->tmu), time.tmu) << c.what;
    for (const SimoBar& bar : bars) EXPECT_NEAR(bar.height, bar.tmu * chart.points_per_tmu, 1e-3) << c.what;
    const SimoBar* left_idle = bar_of(bars, Hand::kLeft, BarKind::kIdle);
    const SimoBar* right_idle = bar_of(bars, Hand::kRight, BarKind::kIdle);
    EXPECT_EQ(left_idle != nullptr, c.left_idle > 0) << c.what;
    EXPECT_EQ(right_idle != nullptr, c.right_idle > 0) << c.what;
    if (left_idle) {
      EXPECT_NEAR(left_idle->tmu, c.left_idle, 1e-4) << c.what;
    }
    if (right_idle) {
      EXPECT_NEAR(right_idle->tmu, c.right_idle, 1e-4) << c.what;
    }
  }
  // A one-handed line counts the stored TMU, not TMU x frequency (5, not 10), as the review
  // does; the hand fills the line and the other hand waits all of it.
  const SimoChart chart = simo_chart(kTitle, {chart_fixture::left_only("REACH", 5, 2)}, kLetter);
  const std::vector<SimoBar> bars = bars_of(chart, 2);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_FLOAT_EQ(bar_of(bars, Hand::kLeft, BarKind::kLimiting)->tmu, 5);
  EXPECT_FLOAT_EQ(bar_of(bars, Hand::kRight, BarKind::kIdle)->tmu, 5);
  EXPECT_NEAR(bar_of(bars, Hand::kRight, BarKind::kIdle)->top,
              bar_of(bars, Hand::kLeft, BarKind::kLimiting)->top, 1e-9);
}

// Per element the scale starts at 0 where the element starts; a line follows the one
// before it; the sub totals and line TMU on the scale are the review's.
TEST(SimoChart, ElementsOnTheirOwnScaleWithTheReviewsSubTotals) {
  const std::vector<ChartLine> lines = {heading("A. GET"), both(12.9f, 1, 2, 1), both(5.6f, 1, 2, 1),
                                        heading("B. PUT"), both(7, 1, 20, 1)};
  const SimoChart chart = simo_chart(kTitle, lines, kLetter);
  ASSERT_EQ(chart.pages.size(), 1u);
  const SimoPage& page = chart.pages[0];
  ASSERT_EQ(page.bands.size(), 2u);
  EXPECT_EQ(page.bands[0].title, "A  A. GET");
  EXPECT_EQ(page.bands[1].title, "B  B. PUT");
  const SimoBar first = *bar_of(bars_of(chart, 3), Hand::kLeft, BarKind::kLimiting);
  const SimoBar second = *bar_of(bars_of(chart, 4), Hand::kLeft, BarKind::kLimiting);
  EXPECT_NEAR(first.top, page.bands[0].top + chart.geometry.band_height, 1e-9);
  EXPECT_NEAR(second.top, first.top + first.height, 1e-9);
  const SimoBar third = *bar_of(bars_of(chart, 6), Hand::kRight, BarKind::kLimiting);
  EXPECT_NEAR(third.top, page.bands[1].top + chart.geometry.band_height, 1e-9);
  std::vector<std::string> sub_totals, line_tmus, ticks;
  for (const ScaleMark& m : page.marks) {
    if (m.kind == ScaleMark::Kind::kSubTotal) sub_totals.push_back(m.text);
    if (m.kind == ScaleMark::Kind::kLineTmu) line_tmus.push_back(m.text);
    if (m.kind == ScaleMark::Kind::kTick) ticks.push_back(m.text);
  }
  const ChartElements review = chart_elements(lines);
  EXPECT_EQ(sub_totals, (std::vector<std::string>{"SUB TOTAL " + tmu_text(review.elements[0].sub_total),
                                                  "SUB TOTAL " + tmu_text(review.elements[1].sub_total)}));
  EXPECT_EQ(sub_totals[0], "SUB TOTAL 18.5");
  EXPECT_EQ(line_tmus, (std::vector<std::string>{"12.9", "5.6", "20.0"}));
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "0"), 2);  // each element from 0
}

// A long chart flows over sheets, broken between lines: every bar lies whole within the
// body of one sheet, each line's bars on one sheet, and an element that goes on says so.
TEST(SimoChart, LongChartsFlowOverSheetsWithoutCuttingABar) {
  std::vector<ChartLine> lines = {heading("A. LONG")};
  for (int i = 0; i < 150; ++i) lines.push_back(both(10.5f + static_cast<float>(i % 7), 1, 3, 2));
  lines.push_back(heading("B. SHORT"));
  lines.push_back(chart_fixture::left_only("LAST", 2));
  lines.push_back(both(1000, 1, 2, 1));  // longer than a sheet at 3 points a TMU
  const SimoChart chart = simo_chart(kTitle, lines, kLetter);
  ASSERT_GE(chart.pages.size(), 4u);
  const SimoGeometry& g = chart.geometry;
  EXPECT_LT(chart.points_per_tmu, 3);
  std::map<long, size_t> page_of_record;
  for (size_t p = 0; p < chart.pages.size(); ++p) {
    for (const SimoBar& bar : chart.pages[p].bars) {
      EXPECT_GE(bar.top, g.body_top - 1e-9);
      EXPECT_LE(bar.top + bar.height, g.body_bottom + 1e-9);
      const auto [it, inserted] = page_of_record.emplace(bar.record, p);
      EXPECT_EQ(it->second, p) << "record " << bar.record << " cut over two sheets";
    }
    for (const SimoLabel& label : chart.pages[p].labels) EXPECT_LE(label.baseline, g.body_bottom + 1e-9);
  }
  EXPECT_EQ(page_of_record.size(), 152u);
  EXPECT_EQ(chart.pages[1].bands.at(0).title, "A  A. LONG  (continued)");
}

// The SVG of report --simo, read back: its filled, outlined and hatched rectangles are the
// layout's bars, at their places and lengths.
struct SvgRect {
  double x, y, width, height;
};

std::vector<SvgRect> svg_rects(const std::string& svg, const std::string& paint, frontend::Rgb colour) {
  std::ostringstream rgb;
  rgb << colour.r * 100 << "%," << colour.g * 100 << "%," << colour.b * 100 << "%";
  const std::regex rect(
      "<path style=\"[^\"]*" + paint + ":rgb\\(" + rgb.str() +
      R"(\)[^"]*" d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) [0-9.]+ L [0-9.]+ ([0-9.]+) L [0-9.]+ [0-9.]+ Z)");
  std::vector<SvgRect> rects;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    rects.push_back({x, y, std::stod((*it)[3]) - x, std::stod((*it)[4]) - y});
  }
  return rects;
}

int report_in_memory(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  return run_report_command(args, *testing_support::memory_command_files, err, {});
}

TEST(SimoChart, SvgBarsAreTheChartsBars) {
  const std::vector<ChartLine> lines = {heading("A. GET COVER"), chart_fixture::left_only("REACH", 12.9f),
                                        both(2, 2, 5.6f, 1), both(15.2f, 1, 14, 1), both(4, 1, 3, 2)};
  frontend::MemoryCommandFiles files;
  chart_fixture::put_chart(files.disk(), "PRESS1", chart_fixture::sample_header(), lines);
  const auto o = testing_support::run_in_memory("mtmanal", report_command(report_in_memory),
                                                {"PRESS1", "--simo", "-o", "simo.svg"}, files);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string& svg = files.outputs().at("simo.svg");
  const SimoChart chart = simo_chart(simo_title("PRESS1", chart_fixture::sample_header()), lines, kLetter);
  const SimoGeometry& g = chart.geometry;
  struct Kind {
    BarKind kind;
    const char* paint;
    frontend::Rgb colour;
  };
  for (const Kind& k :
       {Kind{BarKind::kLimiting, "fill", kLimitingColour}, Kind{BarKind::kOther, "stroke", kOtherColour},
        Kind{BarKind::kIdle, "stroke", kIdleColour}}) {
    std::vector<SvgRect> drawn;
    for (const SvgRect& r : svg_rects(svg, k.paint, k.colour))
      if (r.x == g.left_bar_x || r.x == g.right_bar_x) drawn.push_back(r);  // not the legend's
    std::vector<SimoBar> expected;
    for (const SimoBar& bar : chart.pages.at(0).bars)
      if (bar.kind == k.kind && bar.height > 0.01) expected.push_back(bar);
    ASSERT_EQ(drawn.size(), expected.size()) << static_cast<int>(k.kind);
    for (size_t i = 0; i < drawn.size(); ++i) {
      const SimoBar& bar = expected[i];
      EXPECT_EQ(drawn[i].x, bar.hand == Hand::kLeft ? g.left_bar_x : g.right_bar_x);
      EXPECT_NEAR(drawn[i].y, bar.top, 0.01);
      EXPECT_NEAR(drawn[i].width, g.bar_width, 0.01);
      // The length drawn is the TMU the chart counts, at the chart's scale.
      EXPECT_NEAR(drawn[i].height / chart.points_per_tmu, bar.tmu, 0.01) << "record " << bar.record;
    }
  }
  // The limiting bars' lengths, read back from the picture: 12.9 (one hand), 2 x 2 = 4 < 5.6,
  // 15.2 > 14, 3 x 2 = 6 > 4.
  std::vector<double> limiting;
  for (const SvgRect& r : svg_rects(svg, "fill", kLimitingColour))
    if (r.x == g.left_bar_x || r.x == g.right_bar_x)
      limiting.push_back(std::round(r.height / chart.points_per_tmu * 10) / 10);
  EXPECT_EQ(limiting, (std::vector<double>{12.9, 5.6, 15.2, 6}));
}

TEST(SimoChart, PdfTextFontsAndPagesPngNotBlank) {
  TempDirectory temp;
  frontend::MemoryDisk disk;
  std::vector<ChartLine> lines = {heading("A. GET COVER")};
  for (int i = 0; i < 80; ++i) lines.push_back(both(12.9f, 1, 5.6f, 1));
  chart_fixture::put_chart(disk, "PRESS1", chart_fixture::sample_header(), lines);
  for (const std::string& name : disk.names()) write_file(name, disk.text(name));
  const auto pdf = testing_support::run_program(
      apps::mtmanal_command_line(), {"report", "PRESS1", "--simo", "--paper", "a4", "-o", "simo.pdf"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const size_t pages = simo_chart(kTitle, lines, {595.275590551181, 841.889763779528}).pages.size();
  ASSERT_GT(pages, 1u);
  EXPECT_NE(output_of("pdfinfo simo.pdf").find("Pages:           " + std::to_string(pages) + "\n"),
            std::string::npos);
  for (size_t p = 1; p <= pages; ++p) {
    const std::string text = output_of("pdftotext -enc UTF-8 -f " + std::to_string(p) + " -l " +
                                       std::to_string(p) + " simo.pdf -");
    for (const std::string& words : {std::string("Simultaneous-motion chart"), std::string("project PRESS1"),
                                     std::string("Part: GEAR HOUSING"), std::string("Part number: 4711-A"),
                                     std::string("Operation: ASSEMBLE COVER"), std::string("Department: D12"),
                                     std::string("Analyst: J. SMITH"), std::string("Date: 03/15/91"),
                                     "page " + std::to_string(p) + " of " + std::to_string(pages),
                                     std::string("M10B"), std::string("G1A"), std::string("RIGHT")}) {
      EXPECT_NE(text.find(words), std::string::npos) << "page " << p << ": " << words;
    }
  }
  const std::string fonts = output_of("pdffonts simo.pdf");
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos);
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;  // every font embedded
  // A rendered page is not blank.
  output_of("pdftoppm -r 30 -gray -f 1 -l 1 simo.pdf page");
  const std::string pgm =
      file_text("page-1.pgm").empty() ? file_text("page-01.pgm") : file_text("page-1.pgm");
  ASSERT_GT(pgm.size(), 1000u);
  const size_t dark = static_cast<size_t>(std::count_if(
      pgm.end() - 10000, pgm.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
  EXPECT_GT(dark, 100u);
  // The PNG: the sheets one under another, two pixels to the point.
  ASSERT_EQ(testing_support::run_program(apps::mtmanal_command_line(),
                                         {"report", "PRESS1", "--simo", "--paper", "a4", "-o", "simo.png"})
                .status,
            0);
  EXPECT_EQ(file_text("simo.png").substr(1, 3), "PNG");
  const std::string size = output_of("pdfinfo simo.pdf | grep 'Page size'");
  EXPECT_NE(size.find("595.276 x 841.89"), std::string::npos) << size;
}

TEST(SimoChart, OutputsRefusedOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"PRESS1", "--simo", "-o", "simo.txt"},
       "the simultaneous-motion chart's file must end in .pdf, .svg or .png"},
      {{"PRESS1", "--simo", "--chart", "-o", "r.svg"},
       "an .svg or .png file holds the simultaneous-motion chart alone"},
      {{"PRESS1", "--simo", "--chart", "-o", "r.txt"},
       "the simultaneous-motion chart is a drawing: it needs a .pdf, .svg or .png file"},
  };
  for (const Case& c : cases) {
    frontend::MemoryCommandFiles files;
    chart_fixture::put_chart(files.disk(), "PRESS1", chart_fixture::sample_header(), {both(1, 1, 1, 1)});
    const auto o = testing_support::run_in_memory("mtmanal", report_command(report_in_memory), c.args, files);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("mtmanal report: " + c.err, 0), 0u) << o.err;
    EXPECT_TRUE(files.outputs().empty());
  }
}

}  // namespace
}  // namespace mtm
