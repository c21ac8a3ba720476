#include "mtm/chart_entry.h"

#include "frontend/console/answers.h"
#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "mtm/chart_editing.h"
#include "mtm/chart_file.h"
#include "mtm/chart_review.h"

namespace mtm {

using frontend::answer_is;
using frontend::set_error_location;

namespace {

// Rows 2 to 16 of the opening screen; empty texts are empty rows.
constexpr std::string_view kOpeningLines[] = {
    "IN THIS PART YOU WILL DEVELOP AN ANALYSIS ON AN OPERATION ELEMENT.",
    "YOU WILL BE ASKED FOR PART NAMES, PART NUMBERS, DEPARTMENT NUMBERS,",
    "OPERATION NAME, ANALYST'S NAME, AND THE DATE IN THAT ORDER.    ",
    "NEXT YOU WILL BE ASKED FOR DESCRIPTION - LEFT HAND, FREQUENCY, ",
    "MOTION SYMBOL, TMU FOR THE MOTION (THE PROGRAM WILL ADJUST THE TMU   ",
    "FOR FREQUENCY), ALL FOR THE LEFT HAND, AND THE SAME DATA IS    ",
    "REQUESTED FOR THE RIGHT HAND. PRESS ENTER TO PASS WITH NO DATA.",
    "",
    "THIS WILL CONTINUE UNTIL YOU ARE AT THE END OF THE ELEMENT DES-",
    "CRIPTION.  THE PROGRAM WILL AUTOMATICALLY SEPARATE THE DESCRIP-",
    "TION INTO PAGE LENGTHS, AND ELEMENT SEGMENTS,IE: A.,B. C.,ETC..",
    "",
    "PRECEDING LINE REVIEW IS AUTOMATIC,FULL REVIEW CAN BE REQUESTED.",
    "AN EDITING OPTION IS INCLUDED HERE ALSO.                      ",
    "",
};

constexpr std::string_view kLeftFrequencyPrompt =
    "ENTER LEFT HAND FREQUENCY (YOU MUST ENTER SOMETHING TO REGISTER TMU's): ";
constexpr std::string_view kRightFrequencyPrompt =
    "ENTER RIGHT HAND FREQUENCY (YOU MUST ENTER SOMETHING TO REGISTER TMU's): ";

/// "N" or "n" to a question whose default is "<Y>".
bool says_no(frontend::Console& console, std::string_view prompt) {
  return answer_is(console.prompt_text(prompt), 'N');
}

/// "Y" or "y" to a question whose default is "<N>".
bool says_yes(frontend::Console& console, std::string_view prompt) {
  return answer_is(console.prompt_text(prompt), 'Y');
}

// Asks the six header texts until they are confirmed, then writes them as record 1.
void enter_header(MtmSession& session, ChartFiles& chart, frontend::Record& image) {
  frontend::Console& console = session.console();
  for (;;) {
    set_error_location(2010);
    console.clear();
    console.locate(2, 1);
    session.show_project_line();
    ChartHeader header;
    header.part_names = console.prompt_text("ENTER PART NAMES (UP TO 30 CHAR.): ");
    header.part_number = console.prompt_text("ENTER PART NUMBER (UP TO 10 CHAR.): ");
    header.department = console.prompt_text("ENTER DEPARTMENT (UP TO 5 CHAR.): ");
    header.operation = console.prompt_text("ENTER OPERATION NAME (UP TO 30 CHAR.): ");
    header.analyst = console.prompt_text("ENTER ANALYST'S NAME (UP TO 30 CHAR.): ");
    header.date = console.prompt_text("ENTER DATE: ");
    if (says_no(console, "IS EVERYTHING CORRECT? Y/N:<Y> ")) continue;
    encode_header(image, header);
    set_error_location(2011);
    chart.write(1, image);
    set_error_location(2012);
    chart.store_count(1);
    return;
  }
}

}  // namespace

void show_preceding_line(frontend::Console& console, const TypedChartLine& line) {
  console.clear();
  console.locate(2, 1);
  console.show("PRECEDING LINE IS:");
  console.locate(3, 1);
  console.show("L.H. DESCR:");
  console.show(line.left_description);
  console.show("L.H.FREQ:");
  console.show_number(line.left_frequency);
  console.show("L.H.MOTION:");
  console.show(line.left_motion);
  console.show("L.H.TMU:");
  console.show_picture("####.#", line.left_tmu);
  console.end_line();
  console.show("R.H.TMU");
  console.show_picture("####.#", line.right_tmu);
  console.show("R.H.MOTION");
  console.show(line.right_motion);
  console.show("R.H.FREQ:");
  console.show_number(line.right_frequency);
  console.show("R.H.DESCR:");
  console.show(line.right_description);
  console.end_line();
}

bool ask_chart_line(MtmSession& session, std::string_view left_frequency_prompt,
                    std::string_view right_frequency_prompt) {
  frontend::Console& console = session.console();
  TypedChartLine& typed = session.preceding_line;
  typed.left_description = console.prompt_text("ENTER LEFT HAND DESCRIPTION (UP TO 22 CHAR.): ");
  typed.left_frequency = console.prompt_number(left_frequency_prompt);
  typed.left_motion = console.prompt_text("ENTER THE LEFT HAND MOTION SYMBOL: ");
  typed.left_tmu = console.prompt_number("ENTER THE LEFT HAND TMU VALUE FOR FREQUENCY OF 1: ");
  typed.right_tmu = console.prompt_number("ENTER THE RIGHT HAND TMU VALUE FOR FREQUENCY OF 1: ");
  typed.right_motion = console.prompt_text("ENTER THE RIGHT HAND MOTION SYMBOL:  ");
  typed.right_frequency = console.prompt_number(right_frequency_prompt);
  typed.right_description = console.prompt_text("ENTER RIGHT HAND DESCRIPTION (UP TO 22 CHAR.): ");
  return !says_no(console, "IS EVERYTHING CORRECT? Y/N:<Y> ");
}

void store_typed_line(frontend::Record& image, const TypedChartLine& typed) {
  ChartLine line;
  line.left_frequency = frontend::to_int16(typed.left_frequency);
  line.right_frequency = frontend::to_int16(typed.right_frequency);
  line.left_description = typed.left_description;
  line.left_motion = typed.left_motion;
  line.left_tmu = typed.left_tmu;
  line.right_tmu = typed.right_tmu;
  line.right_motion = typed.right_motion;
  line.right_description = typed.right_description;
  encode_line(image, line);
}

void write_confirmed_line(ChartFiles& chart, frontend::Record& image, const TypedChartLine& line, long k,
                          int first_location) {
  set_error_location(first_location);
  store_typed_line(image, line);
  set_error_location(first_location + 1);
  chart.write(k, image);
  set_error_location(first_location + 2);
  chart.store_count(k);
}

Next run_chart_entry(MtmSession& session) {
  frontend::Console& console = session.console();
  set_error_location(2001);
  console.clear();
  console.locate(2, 1);
  for (std::string_view text : kOpeningLines) {
    console.show(text);
    console.end_line();
  }
  if (says_yes(console, "DO YOU WANT TO EDIT AN EXISTING FILE? Y/N:<N> ")) return run_chart_editing(session);
  const bool review_option = !says_no(console, "DO YOU WANT TO TURN ON THE REVIEW OPTION? Y/N:<Y> ");
  if (says_no(console, "DO YOU WANT TO CONTINUE? Y/N:<Y> ")) return Next::kProjectPrompt;

  // The count file keeps the earlier chart's N until the new header is written: every
  // moment of entry leaves a count that matches the records on disk.
  ChartFiles chart(session.rt.files, session.project);
  set_error_location(2002);
  session.rt.files.disk().claim_project(session.project);
  chart.open_chart_file();
  frontend::Record image = blank_chart_record();
  enter_header(session, chart, image);

  long n = 1;  // the last record written
  for (long current = 2;; ++current) {
    for (;;) {
      set_error_location(2020);
      show_preceding_line(console, session.preceding_line);
      if (review_option && says_yes(console, "DO YOU WANT A FULL REVIEW? Y/N:<N> ")) {
        run_full_review(session, chart, n);
        continue;
      }
      set_error_location(2021);
      if (ask_chart_line(session, kLeftFrequencyPrompt, kRightFrequencyPrompt)) break;
    }
    write_confirmed_line(chart, image, session.preceding_line, current, 2030);
    n = current;
    set_error_location(2033);
    const bool more = !says_no(console, "DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y> ");
    if (!more || current >= kMaxChartRecords) break;
  }
  // N was stored with the last line.
  set_error_location(2040);
  chart.close();
  console.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
