#include "stats/commands/p_chart_plot.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <plplot.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

namespace stats {

namespace {

// The page: landscape US Letter in points; the PNG at twice that.
constexpr double kPageWidth = 792;
constexpr double kPageHeight = 612;
constexpr double kPngScale = 2;

// The colours of the chart (map 0 of PLplot). Their greys differ as well: the points and
// their line darkest, the limits mid grey and dashed, the centre line light and solid.
enum Colour : PLINT { kWhite = 0, kBlack = 1, kBlue = 2, kRed = 3, kGreen = 4, kOrange = 5 };
constexpr std::array<std::array<PLINT, 3>, 6> kColours = {{
    {255, 255, 255},
    {0, 0, 0},
    {31, 78, 160},  // the days' proportions
    {192, 32, 32},  // the control limits
    {64, 150, 64},  // the centre line
    {230, 120, 0},  // days outside the limits
}};

// Glyphs of the points: a day within the limits, outside them, dropped by a revision.
constexpr const char* kInsideGlyph = "●";
constexpr const char* kOutsideGlyph = "▲";
constexpr const char* kDroppedGlyph = "○";

// PLplot's line styles: 1 solid, 2 short dashes.
constexpr PLINT kSolid = 1;
constexpr PLINT kDashed = 2;

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface make_surface(PlotFormat format, std::string& bytes) {
  switch (format) {
    case PlotFormat::kPdf:
      return {cairo_pdf_surface_create_for_stream(append_bytes, &bytes, kPageWidth, kPageHeight),
              cairo_surface_destroy};
    case PlotFormat::kSvg:
      return {cairo_svg_surface_create_for_stream(append_bytes, &bytes, kPageWidth, kPageHeight),
              cairo_surface_destroy};
    case PlotFormat::kPng: break;
  }
  return {cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPageWidth * kPngScale),
                                     static_cast<int>(kPageHeight * kPngScale)),
          cairo_surface_destroy};
}

std::string fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

bool dropped(const PlotLabels& labels, const std::string& day) {
  return std::find(labels.dropped.begin(), labels.dropped.end(), day) != labels.dropped.end();
}

/// The top of the proportion axis: above every point and limit, on a tenth or a twentieth.
double axis_top(const PChart& chart) {
  double top = chart.p_bar;
  for (const DayLimits& day : chart.days) top = std::max({top, day.p, day.ucl});
  const double step = top > 0.2 ? 0.1 : 0.02;
  return std::min(1.0, std::ceil(top * 1.08 / step) * step + (top == 0 ? step : 0));
}

/// A line through the steps of one limit: each day's value across its own width.
void draw_steps(const PChart& chart, double DayLimits::*limit) {
  std::vector<PLFLT> x, y;
  for (size_t i = 0; i < chart.days.size(); ++i) {
    const double centre = static_cast<double>(i + 1);
    x.insert(x.end(), {centre - 0.5, centre + 0.5});
    y.insert(y.end(), 2, chart.days[i].*limit);
  }
  plline(static_cast<PLINT>(x.size()), x.data(), y.data());
}

void draw_day_labels(const PChart& chart) {
  const size_t count = chart.days.size();
  const size_t every = (count + 15) / 16;  // at most 16 labels along the axis
  for (size_t i = 0; i < count; i += every) {
    const double at = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
    plmtex("b", 1.6, at, 0.5, chart.days[i].label.c_str());
    const PLFLT x = static_cast<PLFLT>(i + 1);
    PLFLT ymin, ymax, xmin, xmax;
    plgvpw(&xmin, &xmax, &ymin, &ymax);
    pljoin(x, ymin, x, ymin + (ymax - ymin) * 0.012);
  }
}

void draw_series(const PChart& chart, const PlotLabels& labels) {
  std::vector<PLFLT> x, y;
  for (size_t i = 0; i < chart.days.size(); ++i) {
    x.push_back(static_cast<PLFLT>(i + 1));
    y.push_back(chart.days[i].p);
  }
  plcol0(kBlue);
  pllsty(kSolid);
  plwidth(1.2);
  plline(static_cast<PLINT>(x.size()), x.data(), y.data());
  for (size_t i = 0; i < chart.days.size(); ++i) {
    const DayLimits& day = chart.days[i];
    const bool open = dropped(labels, day.label);
    plcol0(day.out ? kOrange : kBlue);
    plschr(0, open ? 1.1 : 0.8);
    plstring(1, &x[i], &y[i], open ? kDroppedGlyph : day.out ? kOutsideGlyph : kInsideGlyph);
  }
}

void draw_legend(const PChart& chart, const PlotLabels& labels) {
  const std::string centre = "Centre p̄ = " + fixed(chart.p_bar, 4);
  const DayLimits& first = chart.days.front();
  const bool same_n = std::all_of(chart.days.begin(), chart.days.end(),
                                  [&](const DayLimits& day) { return day.n == first.n; });
  const std::string limits =
      "Limits " + fixed(chart.sigma, chart.sigma == std::floor(chart.sigma) ? 0 : 2) + "σ" +
      (same_n ? ": " + fixed(first.lcl, 4) + " to " + fixed(first.ucl, 4) : ", each day's n");
  std::vector<std::string> texts = {"Proportion of the day", centre, limits, "Outside the limits"};
  plschr(0, 0.8);
  std::vector<PLINT> options = {PL_LEGEND_LINE | PL_LEGEND_SYMBOL, PL_LEGEND_LINE, PL_LEGEND_LINE,
                                PL_LEGEND_SYMBOL};
  std::vector<PLINT> colours = {kBlue, kGreen, kRed, kOrange};
  std::vector<PLINT> styles = {kSolid, kSolid, kDashed, kSolid};
  std::vector<PLFLT> widths = {1.2, 1.5, 1.5, 1};
  std::vector<const char*> symbols = {kInsideGlyph, "", "", kOutsideGlyph};
  if (!labels.dropped.empty()) {
    texts.push_back("Dropped by the revision");
    options.push_back(PL_LEGEND_SYMBOL);
    colours.push_back(kOrange);
    styles.push_back(kSolid);
    widths.push_back(1);
    symbols.push_back(kDroppedGlyph);
  }
  std::vector<const char*> text_pointers;
  for (const std::string& text : texts) text_pointers.push_back(text.c_str());
  const std::vector<PLINT> text_colours(texts.size(), kBlack);
  const std::vector<PLINT> symbol_numbers(texts.size(), 1);
  const std::vector<PLFLT> symbol_scales(texts.size(), 1.0);
  PLFLT width = 0, height = 0;
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_VIEWPORT | PL_POSITION_OUTSIDE | PL_POSITION_RIGHT, 0.03, 0.0, 0.05, kWhite, kBlack,
           kSolid, 0, 0, static_cast<PLINT>(texts.size()), options.data(), 1.0, 0.8, 2.0, 0.0,
           text_colours.data(), text_pointers.data(), nullptr, nullptr, nullptr, nullptr, colours.data(),
           styles.data(), widths.data(), colours.data(), symbol_scales.data(), symbol_numbers.data(),
           symbols.data());
}

void draw_chart(const PChart& chart, const PlotLabels& labels) {
  pladv(0);
  plvpor(0.08, 0.64, 0.12, 0.90);
  const double days = static_cast<double>(chart.days.size());
  plwind(0.5, days + 0.5, 0, axis_top(chart));
  plcol0(kBlack);
  pllsty(kSolid);
  plwidth(1);
  plschr(0, 0.8);
  plbox("bc", 0, 0, "bcnstv", 0, 0);
  draw_day_labels(chart);
  plmtex("b", 3.4, 0.5, 0.5, "Day");
  plmtex("l", 5.0, 0.5, 0.5, "Proportion");
  plschr(0, 1.1);
  plmtex("t", 1.8, 0.5, 0.5, labels.title.c_str());
  plschr(0, 0.8);
  plcol0(kGreen);
  plwidth(1.5);
  pljoin(0.5, chart.p_bar, days + 0.5, chart.p_bar);
  plcol0(kRed);
  pllsty(kDashed);
  draw_steps(chart, &DayLimits::ucl);
  draw_steps(chart, &DayLimits::lcl);
  draw_series(chart, labels);
  pllsty(kSolid);
  draw_legend(chart, labels);
}

/// Draws the chart on `context` (a page of kPageWidth by kPageHeight units) with PLplot.
void plot_on(cairo_t* context, const PChart& chart, const PlotLabels& labels) {
  plsdev("extcairo");
  plspage(72, 72, static_cast<PLINT>(kPageWidth), static_cast<PLINT>(kPageHeight), 0, 0);
  for (PLINT i = 0; i < static_cast<PLINT>(kColours.size()); ++i) {
    const auto& [r, g, b] = kColours[static_cast<size_t>(i)];
    plscol0(i, r, g, b);
  }
  plinit();
  pl_cmd(PLESC_DEVINIT, context);
  draw_chart(chart, labels);
  plend();
}

}  // namespace

std::string plot_p_chart(const PChart& chart, const PlotLabels& labels, PlotFormat format) {
  if (chart.days.empty()) throw PlotError("no day to draw");
  std::string bytes;
  Surface surface = make_surface(format, bytes);
  {
    Context context(cairo_create(surface.get()), cairo_destroy);
    if (format == PlotFormat::kPng) cairo_scale(context.get(), kPngScale, kPngScale);
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    plot_on(context.get(), chart, labels);
    cairo_show_page(context.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
      throw PlotError(cairo_status_to_string(cairo_status(context.get())));
    }
  }
  if (format == PlotFormat::kPng) {
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) throw PlotError(cairo_status_to_string(status));
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw PlotError(cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return bytes;
}

}  // namespace stats
