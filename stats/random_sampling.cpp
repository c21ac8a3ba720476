/*
 * Draws a table of random figures below a given lot size and shows it page by page, with an
 * optional copy on the printer. The questions are repeated until they describe a possible table,
 * then one loop draws, prints and shows a line per sample. The generator lives in the session, so
 * a second table continues the sequence of the first.
 */
#include "stats/random_sampling.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"

namespace stats {

using enum RandomSamplingLocation;

using frontend::Extended;
using frontend::set_error_location;
using frontend::store_single;

namespace {

constexpr const char* kTitle = " RANDOM NUMBER TABLE FOR SAMPLING OF ";
constexpr const char* kPrintedField = "    ####";
constexpr int kTitleRow = 7;
constexpr int kFirstSampleRow = 9;
// Rows 9 to 22 take the sample lines; the pause prompt between pages needs row 23.
constexpr int kLastSampleRow = 22;

// lot_size is the upper limit of the figures, although its question calls it the sample size;
// samples is the number of lines drawn.
struct Questions {
  std::string item_name;
  float samples = 0;
  float lot_size = 0;
  bool print = false;
};

Questions ask(frontend::Console& con) {
  for (;;) {
    con.clear();
    Questions q;
    con.locate(2, 5);
    q.item_name = con.prompt_text("ENTER NAME OF ITEM SAMPLED: ");
    con.locate(3, 5);
    q.samples = con.prompt_number("HOW MANY SAMPLES DO YOU NEED? (IN WHOLE NUMBERS):");
    con.locate(4, 5);
    q.lot_size =
        con.prompt_number("WHAT IS THE SAMPLE SIZE? (IN WHOLE NUMBERS):", frontend::QuestionMark::kYes);
    con.locate(5, 5);
    q.print = frontend::confirm(con, "DO YOU WANT A PRINTOUT OF RANDOM NUMBER TABLE FOR THE SAMPLES? Y/N: ",
                                frontend::DefaultAnswer::kNo);
    // A table needs at least one sample and fewer samples than the lot holds.
    if (q.samples > 0 && q.samples < q.lot_size) return q;
  }
}

// The first page is not cleared beforehand: the questions occupy rows 2 to 5 and stay visible
// above the title.
void show_title(frontend::Console& con, const std::string& item_name) {
  con.locate(kTitleRow, 5);
  con.show(kTitle);
  con.show(item_name);
  con.end_line();
}

}  // namespace

// The largest result is (2^31 - 1) / 2^31, just below 1. The first call of a run wraps 4294967295
// to 4160191484, halves that to 2080095742 and returns about 0.96862.
double RandomSource::next() {
  state_ = state_ * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  return static_cast<double>(state_ >> 1) / 2147483648.0;
}

Next run_random_sampling(StatSession& session) {
  frontend::Console& con = session.console();
  frontend::Printer& printer = session.rt.printer;
  const Questions q = ask(con);

  show_title(con, q.item_name);
  int row = kFirstSampleRow;
  if (q.print) {
    set_error_location(kPrintTitle);
    printer.print(kTitle);
    printer.print(q.item_name);
    printer.end_line();
    printer.print_line("    SAMPLE   IS #   OUT OF LOT OF");
  }

  // A page holds 14 lines, so 20 samples give 14 on the first page and 6 on the second.
  for (float k = 1; k <= q.samples; k = k + 1) {
    if (row > kLastSampleRow) {
      // The page is full: a fresh page with the title again.
      frontend::pause_prompt(con);
      con.clear();
      show_title(con, q.item_name);
      row = kFirstSampleRow;
    }
    set_error_location(kDrawFigure);
    const float figure = store_single(Extended{q.lot_size} * session.random.next());
    if (q.print) {
      // Set again for each line, because the draw above has just moved the location to its own
      // step.
      set_error_location(kPrintFigure);
      printer.print_picture(kPrintedField, k);
      printer.print_picture(kPrintedField, figure);
      printer.print_picture(kPrintedField, q.lot_size);
      printer.end_line();
    }
    con.locate(row, 5);
    con.show("SAMPLE ");
    con.show_number(k);
    con.show("IS #          OUT OF LOT OF");
    con.show_number(q.lot_size);
    con.end_line();
    // Goes back into the blank gap after "IS #"; the fixed column keeps the figures aligned when
    // the sample numbers grow wider.
    con.locate(row, 21);
    con.show_picture("####", figure);
    con.end_line();
    ++row;
  }
  frontend::pause_prompt(con);
  return Next::kMainMenu;
}

}  // namespace stats
