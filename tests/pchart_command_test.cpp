// statanal pchart: its text and JSON, what its pictures encode (the SVG's lines against the
// chart, the PDF's text and pages, a PNG that is not blank), and bad input with its exit
// status and one line naming the row.
#include "stats/commands/pchart_command.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <set>

#include "apps/statanal_commands.h"
#include "command_run.h"
#include "frontend/testing/memory_command_files.h"
#include "posix_fixture.h"

namespace stats {
namespace {

using testing_support::file_text;
using testing_support::output_of;
using testing_support::TempDirectory;
using testing_support::write_file;

// The files of the in-memory run, as the command sees them.
class TestFiles : public frontend::CommandFiles {
 public:
  std::unique_ptr<frontend::Disk> current_directory() override {
    return testing_support::memory_command_files->current_directory();
  }
  void write_whole(const std::string& path, std::string_view bytes) override {
    testing_support::memory_command_files->write_whole(path, bytes);
  }
  std::unique_ptr<frontend::StagedOutput> stage(const std::string& path) override {
    return testing_support::memory_command_files->stage(path);
  }
  bool make_folder(const std::string& path) override {
    return testing_support::memory_command_files->make_folder(path);
  }
  void remove_empty_folder(const std::string& path) noexcept override {
    testing_support::memory_command_files->remove_empty_folder(path);
  }
};

testing_support::CommandOutcome run(frontend::MemoryCommandFiles& files,
                                    const std::vector<std::string>& args) {
  return testing_support::run_in_memory("statanal", pchart_command<TestFiles>(), args, files);
}

// Montgomery's Example 7.1 (see p_chart_test.cpp) as a file of days.
std::string montgomery_csv() {
  const int d[30] = {12, 15, 8, 10, 4,  7,  16, 9,  14, 10, 5,  6, 17, 12, 22,
                     8,  10, 5, 13, 11, 20, 18, 24, 15, 9,  12, 7, 13, 9,  6};
  std::string csv = "day,observations,occurrences\n";
  for (int i = 0; i < 30; ++i) csv += std::to_string(i + 1) + ",50," + std::to_string(d[i]) + "\n";
  return csv;
}

const char kWeekCsv[] =
    "day,observations,occurrences\nMon,120,30\nTue,80,12\nWed,100,45\nThu,150,20\nFri,60,9\n";

TEST(PchartCommand, TextAndJson) {
  frontend::MemoryCommandFiles files;
  files.disk().put("days.csv", montgomery_csv());
  const auto text = run(files, {"days.csv"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("p-bar: 0.2313\nlimits: 3 sigma\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("15                 50   0.4400   0.0524   0.4102  above UCL\n"),
            std::string::npos);
  EXPECT_NE(text.out.find("16                 50   0.1600   0.0524   0.4102\n"), std::string::npos);

  const auto json = run(files, {"days.csv", "--format=json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(
      json.out.rfind("{\"p_bar\":0.23133333333333334,\"sigma\":3,\"days\":[{\"day\":\"1\",\"n\":50,", 0), 0u);
  EXPECT_NE(json.out.find("{\"day\":\"23\",\"n\":50,\"p\":0.48,\"ucl\":0.41023911859473844,"
                          "\"lcl\":0.05242754807192823,\"out\":true}"),
            std::string::npos);
  const std::regex out_true("\"out\":true");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(json.out.begin(), json.out.end(), out_true), std::sregex_iterator()),
      2);
  EXPECT_EQ(json.out.back(), '\n');
}

TEST(PchartCommand, RevisionSaysWhichDaysWereDropped) {
  frontend::MemoryCommandFiles files;
  files.disk().put("days.csv", montgomery_csv());
  const auto text = run(files, {"--revise", "days.csv"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("revision 1: p-bar 0.2313, dropped 15, 23\n"
                           "revision 2: p-bar 0.2150, dropped 21\n"
                           "p-bar: 0.2081\nlimits: 3 sigma\ndropped: 15, 23, 21\n",
                           0),
            0u)
      << text.out;
  EXPECT_NE(text.out.find("21                 50   0.4000   0.0359   0.3804  above UCL, dropped\n"),
            std::string::npos);
  const auto json = run(files, {"--revise", "days.csv", "--format", "json"});
  EXPECT_NE(json.out.find(",\"dropped\":[\"15\",\"23\",\"21\"],\"revisions\":[{\"p_bar\":0.23133333333333334,"
                          "\"dropped\":[\"15\",\"23\"]},{\"p_bar\":0.215,\"dropped\":[\"21\"]}]}"),
            std::string::npos)
      << json.out;
}

TEST(PchartCommand, BadInputOneLineNamingTheRow) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of the one line
  };
  const Case cases[] = {
      {{"bad.csv"}, 1, "statanal pchart: bad.csv: line 3 (day Tue): 12 occurrences exceed 10 observations\n"},
      {{"missing.csv"}, 1, "statanal pchart: missing.csv: no such file"},
      {{"bad.csv", "-o", "chart.png"}, 1, "statanal pchart: bad.csv: line 3"},
      {{}, 2, "statanal pchart: no file of days named (FILE.csv)"},
      {{"a.csv", "b.csv"}, 2, "statanal pchart: unexpected argument 'b.csv'"},
      {{"days.csv", "-o", "chart.jpg"}, 2, "statanal pchart: the output file must end in .pdf, .svg or .png"},
      {{"days.csv", "-o", "days.csv"}, 2, "statanal pchart: the output file must end in"},
      {{"days.svg", "-o", "./days.svg"}, 2, "statanal pchart: the output file is the file of days itself"},
      {{"days.csv", "--sigma", "0"}, 2, "statanal pchart: --sigma must be above 0 and at most 10"},
      {{"days.csv", "--sigma", "three"}, 2, "statanal pchart: --sigma must be a number, not 'three'"},
      {{"days.csv", "--format", "xml"}, 2, "statanal pchart: --format must be text or json, not 'xml'"},
  };
  for (const Case& c : cases) {
    frontend::MemoryCommandFiles files;
    files.disk().put("days.csv", kWeekCsv);
    files.disk().put("bad.csv", "day,observations,occurrences\nMon,10,3\nTue,10,12\n");
    const auto outcome = run(files, c.args);
    EXPECT_EQ(outcome.status, c.status) << c.err;
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(files.outputs().empty());
    EXPECT_EQ(files.disk().writes(), 0);
  }
  // An output that cannot be written: exit status 1, nothing written.
  frontend::MemoryCommandFiles files;
  files.disk().put("days.csv", kWeekCsv);
  files.fail_writes_with("No space left on device");
  const auto full = run(files, {"days.csv", "-o", "chart.pdf"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "statanal pchart: chart.pdf: No space left on device\n");
}

// A stroked polyline of an SVG drawn by cairo: its colour and its points (M and L only).
struct SvgLine {
  std::string colour;
  std::vector<std::pair<double, double>> points;
};

std::vector<SvgLine> svg_lines(const std::string& svg) {
  std::vector<SvgLine> lines;
  const std::regex path(R"(<path style="fill:none;[^"]*stroke:rgb\(([^)]*)\)[^"]*" d="([ML0-9. -]+)\")");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
    SvgLine line{(*it)[1].str(), {}};
    std::istringstream d((*it)[2].str());
    std::string op;
    double x, y;
    while (d >> op >> x >> y) line.points.emplace_back(x, y);
    lines.push_back(line);
  }
  return lines;
}

TEST(PchartCommand, SvgLinesEncodeTheChart) {
  frontend::MemoryCommandFiles files;
  files.disk().put("week.csv", kWeekCsv);
  ASSERT_EQ(run(files, {"week.csv", "-o", "week.svg"}).status, 0);
  const auto lines = svg_lines(files.outputs().at("week.svg"));
  // The figures of the days: p̄ = 116/510; Wed (0.45) above its UCL.
  const double p[] = {0.25, 0.15, 0.45, 20.0 / 150, 0.15};
  const double n[] = {120, 80, 100, 150, 60};
  const double p_bar = 116.0 / 510;
  // The days' line: five points, equally spaced along x.
  const auto series =
      std::find_if(lines.begin(), lines.end(), [](const SvgLine& l) { return l.points.size() == 5; });
  ASSERT_NE(series, lines.end());
  const auto& points = series->points;
  const double step = points[1].first - points[0].first;
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(points[i].first - points[i - 1].first, step, 0.01);
  // The proportion axis as drawn: the line of Mon and Wed fixes it; every point lies on it.
  const double scale = (points[2].second - points[0].second) / (p[2] - p[0]);
  const auto value_at = [&](double y) { return p[0] + (y - points[0].second) / scale; };
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(value_at(points[i].second), p[i], 0.0005) << i;
  // The limits (dashed, in the limits' colour): within each day's width every dash lies at
  // that day's UCL or LCL for its own n, and both are drawn.
  const std::string limits_colour = "75.294118%,12.54902%,12.54902%";
  std::set<std::pair<size_t, bool>> drawn;
  for (const SvgLine& line : lines) {
    if (line.colour != limits_colour || line.points.size() != 2) continue;
    const auto [x0, y0] = line.points[0];
    const auto [x1, y1] = line.points[1];
    const double day = ((x0 + x1) / 2 - points[0].first) / step;        // 0 for Mon
    if (std::abs(y1 - y0) > 0.01 || day < -0.5 || day > 4.5) continue;  // risers, the legend
    const size_t i = static_cast<size_t>(std::lround(day));
    const double spread = 3 * std::sqrt(p_bar * (1 - p_bar) / n[i]);
    const double value = value_at(y0);
    const bool upper = value > p_bar;
    EXPECT_NEAR(value, upper ? p_bar + spread : std::max(0.0, p_bar - spread), 0.0005) << i;
    drawn.insert({i, upper});
  }
  EXPECT_EQ(drawn.size(), 10u);
  // The centre line: across the whole width at p̄.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const SvgLine& l) {
    return l.points.size() == 2 && std::abs(l.points[1].first - l.points[0].first - 5 * step) < 0.05 &&
           std::abs(value_at(l.points[0].second) - p_bar) < 0.0005;
  }));
}

cairo_status_t read_from(void* closure, unsigned char* data, unsigned int length) {
  auto* rest = static_cast<std::string_view*>(closure);
  if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(rest->data(), length, data);
  rest->remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(PchartCommand, PdfAndPngOnTheRealFileSystem) {
  TempDirectory temp;
  write_file("days.csv", montgomery_csv());
  const auto pdf = testing_support::run_program(apps::statanal_command_line(),
                                                {"pchart", "days.csv", "--revise", "-o", "chart.pdf"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_NE(output_of("pdfinfo chart.pdf").find("Pages:           1\n"), std::string::npos);
  const std::string text = output_of("pdftotext -enc UTF-8 chart.pdf -");
  for (const char* words : {"p-chart of days.csv (revised)", "Centre p̄ = 0.2081",
                            "Limits 3σ: 0.0359 to 0.3804", "Dropped by the revision", "Proportion", "Day"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
  }
  EXPECT_NE(output_of("pdffonts chart.pdf").find("DejaVu"), std::string::npos);

  ASSERT_EQ(
      testing_support::run_program(apps::statanal_command_line(), {"pchart", "days.csv", "-o", "chart.png"})
          .status,
      0);
  const std::string png = file_text("chart.png");
  std::string_view rest = png;
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(read_from, &rest);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1584);
  EXPECT_EQ(cairo_image_surface_get_height(image), 1224);
  // Not blank: some share of the pixels is drawn, white is the most common colour.
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  long drawn = 0, total = 0;
  for (int y = 0; y < 1224; y += 2) {
    for (int x = 0; x < 1584; x += 2) {
      uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      drawn += (pixel & 0xFFFFFF) != 0xFFFFFF;
      ++total;
    }
  }
  cairo_surface_destroy(image);
  EXPECT_GT(drawn, total / 100);
  EXPECT_LT(drawn, total / 2);
}

}  // namespace
}  // namespace stats
