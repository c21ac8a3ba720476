#include "mtm/chart_entry.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/questions.h"
#include "mtm/chart_editing.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line_entry.h"
#include "mtm/chart_review.h"

namespace mtm {

using enum ChartEntryLocation;

using frontend::ask_until_confirmed;
using frontend::confirm;
using frontend::DefaultAnswer;
using frontend::location_number;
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

// Asks the six header texts until they are confirmed, then writes them as record 1.
void enter_header(MtmSession& session, ChartFiles& chart, frontend::Record& image) {
  frontend::Console& console = session.console();
  const ChartHeader header = ask_until_confirmed(console, kEverythingCorrect, [&] {
    set_error_location(kAskHeader);
    session.show_project_screen();
    ChartHeader typed;
    typed.part_names = console.prompt_text("ENTER PART NAMES (UP TO 30 CHAR.): ");
    typed.part_number = console.prompt_text("ENTER PART NUMBER (UP TO 10 CHAR.): ");
    typed.department = console.prompt_text("ENTER DEPARTMENT (UP TO 5 CHAR.): ");
    typed.operation = console.prompt_text("ENTER OPERATION NAME (UP TO 30 CHAR.): ");
    typed.analyst = console.prompt_text("ENTER ANALYST'S NAME (UP TO 30 CHAR.): ");
    typed.date = console.prompt_text("ENTER DATE: ");
    return typed;
  });
  encode_header(image, header);
  // The header goes over record 1 of an earlier chart in place: its count is emptied first,
  // so that no moment shows the new header with the earlier chart's lines.
  set_error_location(kEmptyTheCount);
  chart.empty_count();
  set_error_location(kWriteHeader);
  chart.write(1, image);
  set_error_location(kStoreHeaderCount);
  chart.store_count(1);
}

}  // namespace

Next run_chart_entry(MtmSession& session) {
  frontend::Console& console = session.console();
  set_error_location(kShowOpeningScreen);
  console.clear();
  console.locate(2, 1);
  for (std::string_view text : kOpeningLines) {
    console.show(text);
    console.end_line();
  }
  if (confirm(console, "DO YOU WANT TO EDIT AN EXISTING FILE? Y/N:<N> ", DefaultAnswer::kNo))
    return run_chart_editing(session);
  const bool review_option =
      confirm(console, "DO YOU WANT TO TURN ON THE REVIEW OPTION? Y/N:<Y> ", DefaultAnswer::kYes);
  if (!confirm(console, "DO YOU WANT TO CONTINUE? Y/N:<Y> ", DefaultAnswer::kYes))
    return Next::kProjectPrompt;

  // The count file keeps the earlier chart's N until the new header is confirmed; from
  // then on it holds 0 (over an earlier chart), then 1, then the number of each line once
  // that line is written:
  // every moment of entry leaves the earlier chart, an empty one, or the new header with
  // the lines confirmed so far.
  ChartFiles chart(session.rt.files, session.project, session.journal);
  set_error_location(kOpenChartFile);
  session.rt.files.disk().claim_project(session.project);
  chart.open_chart_file();
  frontend::Record image = blank_chart_record();
  enter_header(session, chart, image);

  long n = 1;  // the last record written
  for (long current = 2;; ++current) {
    for (;;) {
      set_error_location(kShowPrecedingLine);
      show_preceding_line(console, session.preceding_line);
      if (review_option && confirm(console, "DO YOU WANT A FULL REVIEW? Y/N:<N> ", DefaultAnswer::kNo)) {
        run_full_review(session, chart, n);
        continue;
      }
      set_error_location(kAskLine);
      if (ask_chart_line(session, kLeftFrequencyPrompt, kRightFrequencyPrompt)) break;
    }
    write_confirmed_line(
        chart, image, session.preceding_line, current,
        {location_number(kStoreLine), location_number(kWriteLine), location_number(kStoreLineCount)});
    n = current;
    set_error_location(kAskMoreInput);
    const bool more =
        confirm(console, "DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y> ", DefaultAnswer::kYes);
    if (!more || current >= kMaxChartRecords) break;
  }
  // N was stored with the last line.
  set_error_location(kCloseChart);
  chart.close();
  console.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
