#include "mtm/simo_drawing.h"

#include "frontend/pages/pdf_pages.h"
#include "frontend/pages/pdf_pages_plugin.h"

namespace mtm {

namespace {

using frontend::Canvas;
using frontend::Rect;
using frontend::Rgb;
using frontend::TextAlign;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kTickColour{0.30, 0.30, 0.30};
constexpr Rgb kLeaderColour{0.60, 0.60, 0.60};
constexpr Rgb kBandColour{0.90, 0.90, 0.90};
constexpr double kOutlineWidth = 1.2;
constexpr double kHatchWidth = 0.6;
constexpr double kHatchSpacing = 3;
constexpr double kLabelSize = 7;
constexpr double kScaleSize = 6;
constexpr double kLabelRise = 2.5;

void draw_bar(Canvas& canvas, const SimoGeometry& g, const SimoBar& bar) {
  if (bar.height < 0.01) return;
  const Rect r{bar.hand == Hand::kLeft ? g.left_bar_x : g.right_bar_x, bar.top, g.bar_width, bar.height};
  switch (bar.kind) {
    case BarKind::kLimiting:
      canvas.fill_rect(r, kLimitingColour);
      canvas.line(r.x, r.y, r.x + r.width, r.y, 0.5, {1, 1, 1});  // where a filled bar follows one
      return;
    case BarKind::kOther: canvas.stroke_rect(r, kOutlineWidth, kOtherColour); return;
    case BarKind::kIdle: canvas.hatch_rect(r, kHatchSpacing, kHatchWidth, kIdleColour); return;
  }
}

void draw_label(Canvas& canvas, const SimoGeometry& g, const SimoLabel& label) {
  const bool left = label.hand == Hand::kLeft;
  const double x = left ? g.left_label_right : g.right_label_left;
  canvas.text(x, label.baseline, label.text, kLabelSize, left ? TextAlign::kRight : TextAlign::kLeft, false,
              kBlack);
  const double label_middle = label.baseline - kLabelRise;
  if (label_middle - label.bar_middle > 1) {
    const double bar_edge = left ? g.left_bar_x : g.right_bar_x + g.bar_width;
    canvas.line(x + (left ? 2 : -2), label_middle, bar_edge, label.bar_middle, 0.4, kLeaderColour);
  }
}

void draw_mark(Canvas& canvas, const SimoGeometry& g, const ScaleMark& mark) {
  switch (mark.kind) {
    case ScaleMark::Kind::kTick:
      canvas.line(g.axis_x - 4, mark.y, g.axis_x, mark.y, 0.6, kTickColour);
      canvas.text(g.axis_x - 6, mark.baseline, mark.text, kScaleSize, TextAlign::kRight, false, kTickColour);
      return;
    case ScaleMark::Kind::kLineTmu:
      canvas.line(g.axis_x, mark.y, g.axis_x + 3, mark.y, 0.4, kTickColour);
      canvas.text(g.axis_x + 5, mark.baseline, mark.text, kScaleSize, TextAlign::kLeft, false, kBlack);
      return;
    case ScaleMark::Kind::kSubTotal:
      canvas.line(g.left_bar_x, mark.y, g.right_bar_x + g.bar_width, mark.y, 1, kBlack);
      canvas.text(g.axis_x, mark.baseline, mark.text, kLabelSize, TextAlign::kCentre, true, kBlack);
      return;
  }
}

// The axis down the sheet's part of each element: from its band to its sub total's line.
void draw_axis(Canvas& canvas, const SimoGeometry& g, const SimoPage& page) {
  for (size_t b = 0; b < page.bands.size(); ++b) {
    const double top = page.bands[b].top + g.band_height;
    double bottom = b + 1 < page.bands.size() ? page.bands[b + 1].top : g.body_bottom;
    for (const ScaleMark& mark : page.marks) {
      if (mark.kind == ScaleMark::Kind::kSubTotal && mark.y >= top && mark.y <= bottom) bottom = mark.y;
    }
    canvas.line(g.axis_x, top, g.axis_x, bottom, 0.8, kBlack);
  }
}

void draw_band(Canvas& canvas, const SimoGeometry& g, const ElementBand& band) {
  canvas.fill_rect({g.margin, band.top + 1, g.sheet.width - 2 * g.margin, g.band_height - 3}, kBandColour);
  canvas.text(g.margin + 4, band.top + 11, band.title, 8, TextAlign::kLeft, true, kBlack);
}

void draw_title(Canvas& canvas, const SimoChart& chart, size_t number, size_t count) {
  const SimoGeometry& g = chart.geometry;
  const SimoTitle& t = chart.title;
  const double left = g.margin;
  const double middle = g.sheet.width / 2 + 20;
  const double right = g.sheet.width - g.margin;
  const double top = g.margin;
  canvas.text(left, top + 14, "Simultaneous-motion chart \u2014 project " + t.project, 13, TextAlign::kLeft,
              true, kBlack);
  canvas.text(right, top + 14, frontend::margin_line(number, count), 9, TextAlign::kRight, false, kBlack);
  const std::string rows[3][4] = {{"Part: ", t.part_names, "Part number: ", t.part_number},
                                  {"Operation: ", t.operation, "Department: ", t.department},
                                  {"Analyst: ", t.analyst, "Date: ", t.date}};
  for (int r = 0; r < 3; ++r) {
    const double baseline = top + 30 + 13 * r;
    canvas.text(left, baseline, rows[r][0] + rows[r][1], 9, TextAlign::kLeft, false, kBlack);
    canvas.text(middle, baseline, rows[r][2] + rows[r][3], 9, TextAlign::kLeft, false, kBlack);
  }
  canvas.line(left, top + 62, right, top + 62, 0.8, kBlack);
}

// The column heads and, under them, what the three kinds of bars mean.
void draw_heads(Canvas& canvas, const SimoGeometry& g) {
  const double head = g.body_top - 16;
  canvas.text(g.left_label_right, head, "LEFT HAND", 8, TextAlign::kRight, true, kBlack);
  canvas.text(g.axis_x, head, "TMU", 8, TextAlign::kCentre, true, kBlack);
  canvas.text(g.right_label_left, head, "RIGHT HAND", 8, TextAlign::kLeft, true, kBlack);
  const double top = g.body_top - 12;
  const double baseline = top + 6.5;
  double x = g.margin;
  const auto key = [&](const char* text, auto swatch) {
    swatch(Rect{x, top, 14, 8});
    canvas.text(x + 18, baseline, text, 7, TextAlign::kLeft, false, kBlack);
    x += 120;
  };
  key("limiting hand", [&](Rect r) { canvas.fill_rect(r, kLimitingColour); });
  key("other hand", [&](Rect r) { canvas.stroke_rect(r, kOutlineWidth, kOtherColour); });
  key("idle (waits within the line)",
      [&](Rect r) { canvas.hatch_rect(r, kHatchSpacing, kHatchWidth, kIdleColour); });
}

void draw_page(Canvas& canvas, const SimoChart& chart, const SimoPage& page, size_t number, size_t count) {
  const SimoGeometry& g = chart.geometry;
  draw_title(canvas, chart, number, count);
  draw_heads(canvas, g);
  for (const ElementBand& band : page.bands) draw_band(canvas, g, band);
  draw_axis(canvas, g, page);
  for (const SimoBar& bar : page.bars) draw_bar(canvas, g, bar);
  for (const SimoLabel& label : page.labels) draw_label(canvas, g, label);
  for (const ScaleMark& mark : page.marks) draw_mark(canvas, g, mark);
}

}  // namespace

std::vector<frontend::SheetDrawer> simo_sheets(const SimoChart& chart, size_t first_number, size_t count) {
  std::vector<frontend::SheetDrawer> sheets;
  for (size_t p = 0; p < chart.pages.size(); ++p) {
    sheets.push_back([&chart, p, number = first_number + p, count](Canvas& canvas) {
      draw_page(canvas, chart, chart.pages[p], number, count);
    });
  }
  return sheets;
}

std::string simo_document(const SimoChart& chart, frontend::DrawingFormat format,
                          const frontend::PdfInfo& info) {
  return frontend::pdf_pages_plugin().drawn_sheets(simo_sheets(chart, 1, chart.pages.size()), format,
                                                   chart.geometry.sheet, info, frontend::kPngPixelsPerPoint);
}

}  // namespace mtm
