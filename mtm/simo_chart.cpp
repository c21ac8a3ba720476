#include "mtm/simo_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "frontend/console/arith.h"
#include "mtm/project_export.h"

namespace mtm {

namespace {

constexpr double kMargin = 36;
constexpr double kTitleHeight = 62;
constexpr double kColumnHeadHeight = 30;
constexpr double kAxisHalfWidth = 32;  // the scale's column on each side of the axis
constexpr double kBarWidth = 40;
constexpr double kLabelGap = 6;
constexpr double kBandHeight = 16;
constexpr double kSubTotalHeight = 20;
constexpr double kElementGap = 6;
constexpr double kLabelHeight = 8.5;     // 7-point labels
constexpr double kLabelRise = 2.5;       // a label's baseline below the middle it stands at
constexpr double kPointsPerTmu = 3;      // 100 TMU take 300 points
constexpr double kSmallestTickGap = 20;  // points between labelled ticks

SimoGeometry geometry_of(frontend::SheetSize sheet) {
  SimoGeometry g{};
  g.sheet = sheet;
  g.margin = kMargin;
  g.body_top = kMargin + kTitleHeight + kColumnHeadHeight;
  g.body_bottom = sheet.height - kMargin;
  g.axis_x = sheet.width / 2;
  g.bar_width = kBarWidth;
  g.left_bar_x = g.axis_x - kAxisHalfWidth - kBarWidth;
  g.right_bar_x = g.axis_x + kAxisHalfWidth;
  g.left_label_right = g.left_bar_x - kLabelGap;
  g.right_label_left = g.right_bar_x + kBarWidth + kLabelGap;
  g.band_height = kBandHeight;
  g.sub_total_height = kSubTotalHeight;
  g.label_height = kLabelHeight;
  return g;
}

// A TMU as a length: nothing for a value that is not a positive number.
double length_of(float tmu) {
  return std::isfinite(tmu) && tmu > 0 ? static_cast<double>(tmu) : 0;
}

// What each hand's motion counts on a line, by the review's rule; the other hand of a
// one-handed line has none.
struct HandTimes {
  std::array<float, 2> tmu{};
  std::array<bool, 2> moves{};
  std::array<bool, 2> limiting{};
};

HandTimes hand_times(const ChartLine& line, const LineTime& time) {
  HandTimes h;
  h.moves = {line.left_tmu != 0, line.right_tmu != 0};
  if (h.moves[0] && h.moves[1]) {
    h.tmu = {frontend::store_single(static_cast<frontend::Extended>(line.left_tmu) * line.left_frequency),
             frontend::store_single(static_cast<frontend::Extended>(line.right_tmu) * line.right_frequency)};
    const bool left_limits = time.limiting == LimitingHand::kLeft;
    h.limiting = {left_limits, !left_limits};
    h.tmu[left_limits ? 0 : 1] = time.tmu;  // the line's time is the limiting hand's
  } else {
    // One hand moves, for the time the review counts: its TMU as stored.
    const size_t hand = h.moves[0] ? 0 : 1;
    h.tmu[hand] = time.tmu;
    h.limiting[hand] = true;
  }
  return h;
}

std::string label_text(const std::string& motion, const std::string& description, int frequency,
                       bool counted) {
  std::string text = stored_text(motion);
  if (counted && frequency != 1) text += " \u00d7" + std::to_string(frequency);
  const std::string said = stored_text(description);
  if (!said.empty()) text += (text.empty() ? "" : "  ") + said;
  return text;
}

// The tick step: 1, 2 or 5 times a power of ten, at least kSmallestTickGap points apart.
double tick_step(double points_per_tmu) {
  for (double decade = 1;; decade *= 10) {
    for (const double step : {1.0, 2.0, 5.0}) {
      if (step * decade * points_per_tmu >= kSmallestTickGap) return step * decade;
    }
  }
}

class Flow {
 public:
  Flow(SimoChart& chart, const std::vector<ChartLine>& lines, const ChartElements& elements)
      : chart_(chart), g_(chart.geometry), lines_(lines), elements_(elements) {
    step_ = tick_step(chart.points_per_tmu);
    new_page();
  }

  void element(const ChartElement& e) {
    const double first = first_line_height(e);
    if (y_ + kBandHeight + first > g_.body_bottom && y_ > g_.body_top) new_page();
    title_ = e.letter + "  " + e.heading;
    band("");
    origin_ = y_;
    section_start_ = 0;
    running_ = 0;
    for (const size_t i : e.lines) {
      if (!is_heading(lines_[i])) line(i);
    }
    if (y_ + kSubTotalHeight > g_.body_bottom) continue_element();
    close_section();
    page().marks.push_back({ScaleMark::Kind::kSubTotal, y_, y_ + 11, "SUB TOTAL " + tmu_text(e.sub_total)});
    y_ += kSubTotalHeight + kElementGap;
  }

 private:
  SimoPage& page() { return chart_.pages.back(); }

  void new_page() {
    chart_.pages.emplace_back();
    y_ = g_.body_top;
    last_label_ = {-1e9, -1e9};
    last_mark_ = -1e9;
  }

  void band(const char* suffix) {
    page().bands.push_back({y_, title_ + suffix});
    y_ += kBandHeight;
  }

  // The element goes on on the next sheet, its scale counting on.
  void continue_element() {
    close_section();
    new_page();
    band("  (continued)");
    origin_ = y_ - running_ * chart_.points_per_tmu;
    section_start_ = running_;
  }

  // The ticks of the part of the element on this sheet.
  void close_section() {
    const double first = std::ceil(section_start_ / step_ - 1e-9);
    for (double k = first; k * step_ <= running_ + 1e-9; ++k) {
      const double tmu = k * step_ + 0.0;  // + 0.0: never "-0"
      const double y = origin_ + tmu * chart_.points_per_tmu;
      char text[32];
      std::snprintf(text, sizeof text, "%.10g", tmu);
      page().marks.push_back({ScaleMark::Kind::kTick, y, y + kLabelRise, text});
    }
  }

  double first_line_height(const ChartElement& e) const {
    for (const size_t i : e.lines) {
      if (!is_heading(lines_[i])) return length_of(elements_.times[i].tmu) * chart_.points_per_tmu;
    }
    return kSubTotalHeight;
  }

  // A label's baseline: at `middle`, or below the one before it in its column.
  static double pushed(double middle, double last) {
    return std::max(middle + kLabelRise, last + kLabelHeight);
  }

  struct Placed {
    std::array<double, 2> label{};
    double mark = 0;
  };

  Placed place(const HandTimes& h, double height) const {
    Placed p;
    const double s = chart_.points_per_tmu;
    for (size_t hand = 0; hand < 2; ++hand) {
      p.label[hand] = h.moves[hand] ? pushed(y_ + length_of(h.tmu[hand]) * s / 2, last_label_[hand]) : 0;
    }
    p.mark = pushed(y_ + height / 2, last_mark_);
    return p;
  }

  bool fits(const Placed& p, double height) const {
    return y_ + height <= g_.body_bottom && p.label[0] <= g_.body_bottom && p.label[1] <= g_.body_bottom &&
           p.mark <= g_.body_bottom;
  }

  void line(size_t i) {
    const ChartLine& line = lines_[i];
    const LineTime& time = elements_.times[i];
    const HandTimes h = hand_times(line, time);
    const double s = chart_.points_per_tmu;
    const double height = length_of(time.tmu) * s;
    Placed p = place(h, height);
    if (!fits(p, height)) {
      continue_element();
      p = place(h, height);
    }
    const long record = static_cast<long>(i) + 2;
    const std::array<std::string, 2> texts = {
        label_text(line.left_motion, line.left_description, line.left_frequency, h.moves[1]),
        label_text(line.right_motion, line.right_description, line.right_frequency, h.moves[0])};
    for (size_t hand = 0; hand < 2; ++hand) {
      const Hand which = hand == 0 ? Hand::kLeft : Hand::kRight;
      const double motion = std::min(length_of(h.tmu[hand]) * s, height);
      if (h.moves[hand]) {
        page().bars.push_back({which, h.limiting[hand] ? BarKind::kLimiting : BarKind::kOther, record,
                               h.tmu[hand], y_, motion});
        page().labels.push_back({which, texts[hand], p.label[hand], y_ + motion / 2});
        last_label_[hand] = p.label[hand];
      }
      const float idle = h.moves[hand] ? frontend::store_single(static_cast<frontend::Extended>(time.tmu) -
                                                                std::max(0.0f, h.tmu[hand]))
                                       : time.tmu;
      if (height - motion > 0.01) {
        page().bars.push_back({which, BarKind::kIdle, record, idle, y_ + motion, height - motion});
      }
    }
    if (height > 0 || time.tmu != 0) {
      page().marks.push_back({ScaleMark::Kind::kLineTmu, y_ + height / 2, p.mark, tmu_text(time.tmu)});
      last_mark_ = p.mark;
    }
    y_ += height;
    running_ += length_of(time.tmu);
  }

  SimoChart& chart_;
  const SimoGeometry& g_;
  const std::vector<ChartLine>& lines_;
  const ChartElements& elements_;
  double step_ = 10;
  double y_ = 0;
  double origin_ = 0;  ///< where the element's TMU 0 stands on this sheet (above it when continued)
  double section_start_ = 0;
  double running_ = 0;  ///< TMU of the element so far
  std::array<double, 2> last_label_{};
  double last_mark_ = 0;
  std::string title_;
};

double scale_for(const std::vector<ChartLine>& lines, const ChartElements& elements, const SimoGeometry& g) {
  double longest = 0;
  for (size_t i = 0; i < lines.size(); ++i) longest = std::max(longest, length_of(elements.times[i].tmu));
  const double room = g.body_bottom - g.body_top - kBandHeight - kSubTotalHeight;
  return longest * kPointsPerTmu > room ? room / longest : kPointsPerTmu;
}

}  // namespace

std::string tmu_text(float tmu) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tmu));
  return text;
}

SimoTitle simo_title(const std::string& project, const ChartHeader& header) {
  return {stored_text(project),          stored_text(header.part_names), stored_text(header.part_number),
          stored_text(header.operation), stored_text(header.department), stored_text(header.analyst),
          stored_text(header.date)};
}

SimoChart simo_chart(const SimoTitle& title, const std::vector<ChartLine>& lines, frontend::SheetSize sheet) {
  const ChartElements elements = chart_elements(lines);
  SimoChart chart{title, geometry_of(sheet), 0, {}};
  chart.points_per_tmu = scale_for(lines, elements, chart.geometry);
  Flow flow(chart, lines, elements);
  for (const ChartElement& e : elements.elements) flow.element(e);
  return chart;
}

}  // namespace mtm
