#include "mtm/chart_review.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "frontend/dialogues/sheet_line.h"
#include "mtm/chart_totals.h"

namespace mtm {

using enum ChartReviewLocation;

using frontend::Extended;
using frontend::set_error_location;
using frontend::SheetLine;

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

// One row of the blocks below a segment and below the chart: a text, or a picture with its
// value, at a screen column; on paper blanks stand for the columns before it.
struct BlockRow {
  int column;
  std::string_view text;
  std::optional<Extended> value = std::nullopt;
};
using Block = std::vector<BlockRow>;

// The dashed rule, the sub total and the closing bar.
Block sub_total_block(float sub_total) {
  return {{1, kDashedRule}, {26, kSubTotalPicture, sub_total}, {36, kBar}};
}

// The sub total block, the chart total and, while the hours stay below 1000, the total in
// hours, minutes and seconds.
Block totals_block(float sub_total, float total) {
  Block block = sub_total_block(sub_total);
  block.push_back({30, "TOTAL |####.#|", total});
  block.push_back({36, kBar});
  const TotalConversions converted = total_conversions(total);
  if (converted.shown) {
    block.push_back({24, "TOTAL HOURS |##.###|", converted.hours});
    block.push_back({22, "TOTAL MINUTES |###.##|", converted.minutes});
    block.push_back({22, "TOTAL SECONDS |###.##|", converted.seconds});
    block.push_back({36, kBar});
  }
  return block;
}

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
    set_error_location(kReadHeader);
    const ChartHeader h = decode_header(chart_.read(1));
    console_.clear();
    console_.locate(2, 10);
    console_.show("MTM ELEMENT ANALYSIS FOR ");
    console_.show(session_.project);
    set_error_location(kShowHeader);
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

  // A header line, on the screen at (row, 1) and on the printer.
  void line_at(int row, const SheetLine& items) {
    show_items_at(row, items);
    print_items(items);
  }

  void show_items_at(int row, const SheetLine& items) {
    console_.locate(row, 1);
    frontend::show_items(console_, items);
  }

  // The same items as one paper line, when printing.
  void print_items(const SheetLine& items) {
    if (printing_) frontend::print_sheet_line(printer_, items);
  }

  void chart_line(long k) {
    set_error_location(kReadLine);
    const ChartLine line = decode_line(chart_.read(k));
    set_error_location(kLineTime);
    const LineTime time = line_time(line);
    const bool heading = is_heading(line);
    if (totals_.closes_segment(line)) close_segment();

    set_error_location(kShowLine);
    const std::string left_cell = motion_cell(line.left_motion, time.limiting == LimitingHand::kLeft);
    const std::string right_cell = motion_cell(line.right_motion, time.limiting == LimitingHand::kRight);
    const SheetLine items = {line.left_description,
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
    set_error_location(kPrintLine);
    print_items(items);

    set_error_location(kAddToSubTotal);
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
      set_error_location(kPrintPageEnd);
      if (lines_on_page_ == 45) page_footer();
      if (heading) print_line(kColumnRow);
    }
  }

  // The block's rows from the screen row down.
  void show_block(const Block& block) {
    int row = row_;
    for (const BlockRow& r : block) {
      console_.locate(row++, r.column);
      if (r.value) {
        console_.show_picture(r.text, *r.value);
      } else {
        console_.show(r.text);
      }
      console_.end_line();
    }
  }

  void print_block(const Block& block) {
    for (const BlockRow& r : block) {
      const std::string text = std::string(static_cast<size_t>(r.column - 1), ' ') + std::string(r.text);
      if (r.value) {
        printer_.print_picture(text, *r.value);
        printer_.end_line();
      } else {
        print_line(text);
      }
    }
  }

  void new_screen_page() {
    frontend::pause_prompt(console_);
    console_.clear();
    row_ = 3;
  }

  // At the second and every later heading line: the segment's block, a new page, and the
  // sub total carried into the chart total.
  void close_segment() {
    set_error_location(kShowSegmentEnd);
    show_block(sub_total_block(totals_.sub_total()));
    new_screen_page();
    const float closed = totals_.close_segment();
    if (printing_) {
      set_error_location(kPrintSegmentEnd);
      print_block(sub_total_block(closed));
    }
    console_.clear();
  }

  // The sub total so far (it goes on counting on the next page), then a new page.
  void end_screen_page() {
    set_error_location(kShowScreenPageEnd);
    show_block(sub_total_block(totals_.sub_total()));
    new_screen_page();
  }

  void page_footer() {
    printer_.print("                                                           PAGE ");
    printer_.print_number(page_);
    printer_.end_line();
    for (int i = 0; i < 8; ++i) printer_.end_line();
    printer_.end_page();
    ++page_;
    lines_on_page_ = 1;
  }

  void totals() {
    set_error_location(kAddUpTotal);
    totals_.finish();
    const Block block = totals_block(totals_.sub_total(), totals_.total());
    if (printing_) {
      set_error_location(kPrintTotals);
      print_block(block);
    }

    set_error_location(kShowTotals);
    // When the block would run past the last row, the page is ended first so that the
    // whole block stands together.
    if (row_ + static_cast<int>(block.size()) - 1 > kLastScreenRow) end_screen_page();
    show_block(block);
    frontend::pause_prompt(console_);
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

Next run_chart_review(MtmSession& session) {
  frontend::Console& console = session.console();
  ChartFiles chart(session.rt.files, session.project);
  for (;;) {
    set_error_location(kOpenForReview);
    // The chart of this moment: another instance may write a new one while the operator
    // stands at the questions below.
    const long n = chart.open_snapshot();
    console.clear();
    console.locate(10, 10);
    const bool printing =
        frontend::confirm(console, "DO YOU WANT A PRINTOUT? Y/N:<N> ", frontend::DefaultAnswer::kNo);
    if (printing) {
      console.show("TURN ON PRINTER AND SET PAGE TO TOP OF PRINT HEAD.");
      console.end_line();
      frontend::pause_prompt(console);
      set_error_location(kPrintTitle);
      session.rt.printer.end_line();
      session.rt.printer.print("             MTM ELEMENT ANALYSIS FOR PROJECT: ");
      session.rt.printer.print(session.project);
      session.rt.printer.end_line();
    }
    ChartPass(session, chart, printing).run(n);
    set_error_location(kCloseAfterReview);
    chart.close();
    if (!frontend::confirm(console, "DO YOU WANT TO SEE IT AGAIN? Y/N:<Y> ", frontend::DefaultAnswer::kYes)) {
      console.clear();
      return Next::kMainMenu;
    }
  }
}

void run_full_review(MtmSession& session, ChartFiles& chart, long n) {
  ChartPass(session, chart, false).run(n);
}

}  // namespace mtm
