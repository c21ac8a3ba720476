#include "mtm/chart_review.h"

#include <string>
#include <string_view>
#include <vector>

#include "frontend/console/answers.h"
#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/dialogues/key_waits.h"
#include "mtm/chart_totals.h"

namespace mtm {

using frontend::Extended;
using frontend::set_error_location;
using frontend::store_single;

namespace {

constexpr std::string_view kTitleRow =
    "DESCRIPTION-LEFT HAND |FRQ| MOTION |  TMU | MOTION |FRQ| DESCRIPTION-RIGHT HAND";
constexpr std::string_view kRuleRow =
    "----------------------|---|--------|------|--------|---|-----------------------";
constexpr std::string_view kColumnRow = "                      |   |        |      |        |   |";
constexpr std::string_view kDashedRule =
    "-----------------------------------|------|-----------------------------------";
constexpr std::string_view kBar = "|------|";
constexpr std::string_view kTmuPicture = "####.#";
constexpr std::string_view kSubTotalPicture = "SUB TOTAL |####.#|";

constexpr int kLastScreenRow = 25;

// One pass over the chart: the header, the chart lines with their segment closings and
// page ends, and the totals. All sums start at zero for every pass.
class ChartPass {
 public:
  ChartPass(MtmSession& session, ChartFiles& chart, bool printing)
      : session_(session),
        console_(session.console()),
        printer_(session.rt.printer),
        chart_(chart),
        printing_(printing) {}

  void run(long n) {
    header();
    for (long k = 2; k <= n; ++k) chart_line(k);
    totals();
  }

 private:
  void header() {
    set_error_location(3010);
    const ChartHeader h = decode_header(chart_.read(1));
    console_.clear();
    console_.locate(2, 10);
    console_.show("MTM ELEMENT ANALYSIS FOR ");
    console_.show(session_.project);
    set_error_location(3011);
    line_at(3, {"PART: ", h.part_names, "     PART #: ", h.part_number});
    line_at(4, {"OPERATION: ", h.operation, "DEPARTMENT: ", h.department});
    line_at(5, {"ANALYST:", h.analyst, "   DATE: ", h.date});
    console_.locate(6, 28);
    console_.show("* = Limiting motion");
    console_.locate(7, 1);
    console_.show(kTitleRow);
    console_.locate(8, 1);
    console_.show(kRuleRow);
    if (printing_) {
      print_line("* = Limiting motion");
      print_line(kTitleRow);
      print_line(kRuleRow);
    }
  }

  using Items = std::vector<std::string>;

  // A header line of separate items, on the screen at (row, 1) and on the printer.
  void line_at(int row, const Items& items) {
    show_items_at(row, items);
    print_items(items);
  }

  // Each item is shown on its own, so the wrap rule acts per item.
  void show_items_at(int row, const Items& items) {
    console_.locate(row, 1);
    for (const std::string& item : items) console_.show(item);
  }

  // The same items as one paper line, when printing.
  void print_items(const Items& items) {
    if (!printing_) return;
    for (const std::string& item : items) printer_.print(item);
    printer_.end_line();
  }

  void chart_line(long k) {
    set_error_location(3020);
    const ChartLine line = decode_line(chart_.read(k));
    set_error_location(3021);
    const LineTime time = line_time(line);
    const bool heading = line.is_heading();
    if (totals_.closes_segment(line)) close_segment();

    set_error_location(3022);
    const std::string left_cell = motion_cell(line.left_motion, time.limiting == LimitingHand::kLeft);
    const std::string right_cell = motion_cell(line.right_motion, time.limiting == LimitingHand::kRight);
    const Items items = {line.left_description,
                         "|",
                         frontend::plain_number(line.left_frequency),
                         "|",
                         left_cell,
                         frontend::format_picture(kTmuPicture, time.tmu),
                         "|",
                         right_cell,
                         frontend::plain_number(line.right_frequency),
                         "|",
                         line.right_description};
    show_items_at(row_, items);
    console_.end_line();
    set_error_location(3023);
    print_items(items);

    set_error_location(3024);
    totals_.add_line(line, time.tmu);
    if (heading) {
      ++row_;
      console_.locate(row_, 1);
      console_.show(kColumnRow);
    }
    ++row_;
    ++lines_on_page_;
    if (row_ >= 22) end_screen_page();
    if (printing_) {
      set_error_location(3025);
      if (lines_on_page_ == 45) page_footer();
      if (heading) print_line(kColumnRow);
    }
  }

  // The dashed rule, the sub total and the closing bar from the screen row down.
  void show_sub_total_block() {
    console_.locate(row_, 1);
    console_.show(kDashedRule);
    console_.end_line();
    console_.locate(row_ + 1, 26);
    console_.show_picture(kSubTotalPicture, totals_.sub_total());
    console_.end_line();
    console_.locate(row_ + 2, 36);
    console_.show(kBar);
    console_.end_line();
  }

  void new_screen_page() {
    frontend::pause_prompt(console_);
    console_.clear();
    row_ = 3;
  }

  void print_sub_total_block(float sub_total) {
    print_line(kDashedRule);
    printer_.print_picture("                         SUB TOTAL |####.#|", sub_total);
    printer_.end_line();
    print_line("                                   |------|");
  }

  // At the second and every later heading line: the segment's block, a new page, and the
  // sub total carried into the chart total.
  void close_segment() {
    set_error_location(3030);
    show_sub_total_block();
    new_screen_page();
    const float closed = totals_.close_segment();
    if (printing_) {
      set_error_location(3031);
      print_sub_total_block(closed);
    }
    console_.clear();
  }

  // The sub total so far (it goes on counting on the next page), then a new page.
  void end_screen_page() {
    set_error_location(3040);
    show_sub_total_block();
    new_screen_page();
  }

  void page_footer() {
    printer_.print("                                                           PAGE ");
    printer_.print_number(page_);
    printer_.end_line();
    for (int i = 0; i < 8; ++i) printer_.end_line();
    ++page_;
    lines_on_page_ = 1;
  }

  void totals() {
    set_error_location(3050);
    totals_.finish();
    const TotalConversions converted = total_conversions(totals_.total());
    const Extended hours = converted.hours;
    const Extended minutes = converted.minutes;
    const Extended seconds = converted.seconds;
    const bool conversions = converted.shown;
    if (printing_) {
      set_error_location(3051);
      print_sub_total_block(totals_.sub_total());
      printer_.print_picture("                             TOTAL |####.#|", totals_.total());
      printer_.end_line();
      print_line("                                   |------|");
      if (conversions) {
        printer_.print_picture("                       TOTAL HOURS |##.###|", hours);
        printer_.end_line();
        printer_.print_picture("                     TOTAL MINUTES |###.##|", minutes);
        printer_.end_line();
        printer_.print_picture("                     TOTAL SECONDS |###.##|", seconds);
        printer_.end_line();
        print_line("                                   |------|");
      }
    }

    set_error_location(3052);
    // The block takes rows r to r + 8 (r + 4 without the conversions); when it would run
    // past the last row, the page is ended first so that the whole block stands together.
    if (row_ + (conversions ? 8 : 4) > kLastScreenRow) end_screen_page();
    show_sub_total_block();
    show_value_at(row_ + 3, 30, "TOTAL |####.#|", totals_.total());
    console_.locate(row_ + 4, 36);
    console_.show(kBar);
    console_.end_line();
    if (conversions) {
      show_value_at(row_ + 5, 24, "TOTAL HOURS |##.###|", hours);
      show_value_at(row_ + 6, 22, "TOTAL MINUTES |###.##|", minutes);
      show_value_at(row_ + 7, 22, "TOTAL SECONDS |###.##|", seconds);
      console_.locate(row_ + 8, 36);
      console_.show(kBar);
      console_.end_line();
    }
    frontend::pause_prompt(console_);
  }

  void show_value_at(int row, int column, std::string_view picture, Extended value) {
    console_.locate(row, column);
    console_.show_picture(picture, value);
    console_.end_line();
  }

  void print_line(std::string_view text) { printer_.print_line(text); }

  MtmSession& session_;
  frontend::Console& console_;
  frontend::Printer& printer_;
  ChartFiles& chart_;
  const bool printing_;
  int row_ = 9;
  ChartTotals totals_;
  int lines_on_page_ = 1;
  int page_ = 1;
};

}  // namespace

LineTime line_time(const ChartLine& line) {
  if (line.left_tmu == 0 && line.right_tmu == 0) return {0, LimitingHand::kNone};
  if (line.left_tmu == 0) return {line.right_tmu, LimitingHand::kNone};
  if (line.right_tmu == 0) return {line.left_tmu, LimitingHand::kNone};
  const float left = store_single(static_cast<Extended>(line.left_tmu) * line.left_frequency);
  const float right = store_single(static_cast<Extended>(line.right_tmu) * line.right_frequency);
  if (left < right) return {right, LimitingHand::kRight};
  return {left, LimitingHand::kLeft};
}

std::string motion_cell(const std::string& motion, bool limiting) {
  return limiting ? "*" + motion + "|" : motion + " |";
}

Next run_chart_review(MtmSession& session) {
  frontend::Console& console = session.console();
  ChartFiles chart(session.rt.files, session.project);
  for (;;) {
    set_error_location(3001);
    const long n = chart.open_existing();
    console.clear();
    console.locate(10, 10);
    const bool printing = frontend::answer_is(console.prompt_text("DO YOU WANT A PRINTOUT? Y/N:<N> "), 'Y');
    if (printing) {
      console.show("TURN ON PRINTER AND SET PAGE TO TOP OF PRINT HEAD.");
      console.end_line();
      frontend::pause_prompt(console);
      set_error_location(3002);
      session.rt.printer.end_line();
      session.rt.printer.print("             MTM ELEMENT ANALYSIS FOR PROJECT: ");
      session.rt.printer.print(session.project);
      session.rt.printer.end_line();
    }
    ChartPass(session, chart, printing).run(n);
    set_error_location(3003);
    chart.close();
    if (frontend::answer_is(console.prompt_text("DO YOU WANT TO SEE IT AGAIN? Y/N:<Y> "), 'N')) {
      console.clear();
      return Next::kMainMenu;
    }
  }
}

void run_full_review(MtmSession& session, ChartFiles& chart, long n) {
  ChartPass(session, chart, false).run(n);
}

}  // namespace mtm
