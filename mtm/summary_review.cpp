/*
 * Lets the operator choose between two sheets, round after round, until the main menu is picked;
 * the chosen sheet goes to the screen and, if asked for, to the printer as well. The files are
 * opened and the row count is checked once, ahead of the menu loop, and the rounds share both.
 * Sheet text is built as lines first, so screen and paper can take the same content through their
 * own output calls. Error locations are set ahead of steps that can fail, so that the error trap
 * can tell them apart.
 */
#include "mtm/summary_review.h"

#include <string>
#include <vector>

#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "frontend/dialogues/sheet_line.h"
#include "mtm/observation_files.h"
#include "mtm/summary_figures.h"

namespace mtm {

using enum SummaryReviewLocation;

using frontend::format_picture;
using frontend::set_error_location;
using frontend::SheetLine;
using frontend::show_sheet_line;

namespace {

constexpr const char* kPrinterAdvice[] = {
    "TURN ON PRINTER & ADJUST PAPER TO TOP OF PRINT HEAD",
    "YOU CAN ADD SKETCHES TO YOUR PRINTOUT BY GOING TO",
    "PC_KEY DRAW AND PRINTING YOUR DRAWINGS W/F-8.",
};

// The bars of the headings, the separator and the pictures in element_row stand in the same
// columns: 22 characters of description, then cells of 8, 7, 9, 9, 7 and 8. A change to one width
// has to be made in the others too.
constexpr const char* kHeading1 =
    "                      |  TMU   |LEVELED|    %    |TIME PLUS|OCC.PER|  TOTAL |";
constexpr const char* kHeading2 =
    "  ELEMENT DESCRIPTION |REQUIRED|  TIME |ALLOWANCE|ALLOWANCE| CYCLE |TIME REQ|";
constexpr const char* kSeparator =
    "----------------------|--------|-------|---------|---------|-------|--------|";
// Blank up to the bar before the last column, so that the grand total lands under the total time
// figures.
constexpr const char* kTotalLabel = "               TOTAL                                               |";
constexpr const char* kClosingLine =
    "                                                                   |--------|";

// Fields never filled (zero records) hold NUL bytes; the paper gets blanks for them.
void print(frontend::Printer& printer, const SheetLine& line) {
  frontend::print_sheet_line(printer, line, frontend::NulBytes::kAsBlanks);
}

void show_printer_advice(frontend::Console& console) {
  for (const char* text : kPrinterAdvice) console.show_line(text);
  frontend::pause_prompt(console);
}

// Sheet lines 3 to 22 of the observation data. The printer's analyst line has five blanks
// before "APPROVED: ", the screen's one.
std::vector<SheetLine> observation_sheet(const std::string& project, const Observation& o, bool paper) {
  const auto& cat = o.categories;
  // Parts count from 0. The sheet takes parts 0 to 2 of a category, the first beside its label and
  // the other two on the lines below.
  const auto part = [&cat](Category c, int p) { return cat[c][static_cast<size_t>(p)]; };
  std::vector<SheetLine> lines;
  lines.push_back({"                  MTM ELEMENT OBSERVATION DATA FOR ", project});
  lines.push_back({});
  lines.push_back(
      {"PART NAME: ", o.part_name, "   PART NO.: ", o.part_number, "       DEPARTMENT: ", o.department});
  lines.push_back(
      {"OPERATION: ", o.operation_name, "   OPERATION NO.: ", o.operation_number, "    DATE: ", o.date});
  lines.push_back({"ANALYST: ", o.analyst, paper ? "     APPROVED: " : " APPROVED: ", o.approval});
  lines.push_back({"ACTIVITY ", frontend::plain_number(o.completions), "PER ", o.duration});
  lines.push_back({});
  lines.push_back({"EQUIP.: ", part(kEquipment, 0), " MTL.HNDLNG.: ", part(kMaterialHandling, 0)});
  // The blanks match the labels above, 8 for the equipment and 14 for the material handling, so
  // the parts of a category start in one column as long as the left-hand part keeps its width.
  for (int p = 1; p < 3; ++p) {
    lines.push_back(
        {std::string(8, ' '), part(kEquipment, p), std::string(14, ' '), part(kMaterialHandling, p)});
  }
  lines.push_back({});
  lines.push_back({"TOOLS:  ", part(kTools, 0), " SAFETY: ", part(kSafety, 0)});
  for (int p = 1; p < 3; ++p) {
    lines.push_back({std::string(7, ' '), part(kTools, p), std::string(9, ' '), part(kSafety, p)});
  }
  lines.push_back({"MTRLS: ", part(kMaterials, 0), "  QUALITY: ", part(kQuality, 0)});
  for (int p = 1; p < 3; ++p) {
    lines.push_back({std::string(6, ' '), part(kMaterials, p), std::string(11, ' '), part(kQuality, p)});
  }
  lines.push_back({"REL.ANAL:", part(kRelatedAnalyses, 0), "REMARKS: ", part(kRemarks, 0)});
  for (int p = 1; p < 3; ++p) {
    lines.push_back({std::string(9, ' '), part(kRelatedAnalyses, p), std::string(9, ' '), part(kRemarks, p)});
  }
  return lines;
}

// The record is read before the advice and the clearing, so a failed read stops the review before
// any of the sheet is out. The lines are built twice because the analyst line differs between
// screen and paper.
void review_observation(MtmSession& session, ObservationFiles& files, bool printing) {
  frontend::Console& console = session.console();
  set_error_location(kReadObservation);
  const Observation observation = files.read_observation();
  // Waits for a key before the screen is cleared, which gives the operator time to set up the
  // paper.
  if (printing) show_printer_advice(console);
  console.clear();
  console.end_line();
  console.end_line();
  for (const SheetLine& line : observation_sheet(session.project, observation, false))
    show_sheet_line(console, line);
  if (printing) {
    set_error_location(kPrintObservation);
    for (const SheetLine& line : observation_sheet(session.project, observation, true)) {
      print(session.rt.printer, line);
    }
  }
  frontend::pause_prompt(console);
  console.clear();
}

// Nothing here pads or cuts the name, so the bars line up only when it comes 22 characters wide.
SheetLine element_row(const ElementSummary& element, const SummaryFigures& f) {
  return {element.name,
          "|",
          format_picture(" #####.#|", f.tmu_required),
          format_picture(".######|", f.leveled_time),
          format_picture("   ###   |", f.allowance),
          format_picture("  .######|", f.time_plus_allowance),
          format_picture("#.#####|", f.occurrences_per_cycle),
          format_picture(" .######|", f.total_time_required)};
}

// Here `rows` is the number of the last record to read; 0 skips the loop and leaves the headings
// with a total of 0. Rows go out as they are read, so a record that fails stops the sheet after
// the rows before it.
void review_summary(MtmSession& session, ObservationFiles& files, long rows, bool printing) {
  frontend::Console& console = session.console();
  frontend::Printer& printer = session.rt.printer;
  const SheetLine title{"                  MTM ELEMENT ANALYSIS SUMMARY FOR ", session.project};
  const std::vector<SheetLine> headings{{kHeading1}, {kHeading2}, {kSeparator}};
  if (printing) {
    show_printer_advice(console);
    set_error_location(kPrintSummaryHeading);
    print(printer, title);
    print(printer, {});
    for (const SheetLine& line : headings) print(printer, line);
  }
  console.clear();
  console.end_line();
  console.end_line();
  show_sheet_line(console, title);
  show_sheet_line(console, {});
  for (const SheetLine& line : headings) show_sheet_line(console, line);

  float grand_total = 0;
  for (long k = 1; k <= rows; ++k) {
    set_error_location(kReadElement);
    const ElementSummary element = files.read_summary(k);
    set_error_location(kElementFigures);
    const SummaryFigures figures = summary_figures(element);
    const SheetLine row = element_row(element, figures);
    show_sheet_line(console, row);
    set_error_location(kPrintElement);
    if (printing) print(printer, row);
    set_error_location(kAddToGrandTotal);
    // Adds the stored single and not the six decimals shown, so the total can differ in its last
    // digit from a sum of the visible rows: 0.0000004 hour is too small for the picture but still
    // counts.
    grand_total = add_to_grand_total(grand_total, figures.total_time_required);
  }

  const std::vector<SheetLine> closing{
      {kSeparator}, {kTotalLabel, format_picture(" .######|", grand_total)}, {kClosingLine}};
  if (printing) {
    set_error_location(kPrintSummaryClosing);
    for (const SheetLine& line : closing) print(printer, line);
  }
  for (const SheetLine& line : closing) show_sheet_line(console, line);
  frontend::pause_prompt(console);
  console.clear();
}

}  // namespace

// A count that summary_rows rejects raises its error before the menu appears, so the observation
// sheet cannot be reached either.
Next run_summary_review(MtmSession& session) {
  frontend::Console& console = session.console();
  set_error_location(kOpenForSheets);
  ObservationFiles files(session.rt.files, session.project);
  files.open();
  set_error_location(kReadSummaryCount);
  const float count = files.read_count();
  // A larger count than a summarization writes comes from a foreign file; its rows would
  // scroll past with no pause for hours.
  set_error_location(kCheckSummaryCount);
  const long rows = summary_rows(count);
  for (;;) {
    set_error_location(kAskSheet);
    console.clear();
    console.locate(4, 10);
    // Asked again on each round, so the answer holds for one sheet only.
    const bool printing =
        frontend::confirm(console, "DO YOU WANT PRINTOUTS? Y/N: ", frontend::DefaultAnswer::kNo);
    console.show_at(6, 10, "1. ELEMENT OBSERVATION DATA");
    console.show_at(7, 10, "2. ELEMENT SUMMARIZATION   ");
    console.show_at(8, 10, "3. MAIN MENU               ");
    console.locate(9, 10);
    const float selection = console.prompt_number("SELECT 1,2 OR 3:<1> ");
    // Out of range starts the round over, printout question included. Within the range only
    // exactly 2 and 3 have their own branches; the rest, such as 1 or 1.5, shows the observation
    // sheet.
    if (selection < 1 || selection > 3) continue;
    if (selection == 2) {
      review_summary(session, files, rows, printing);
    } else if (selection == 3) {
      console.clear();
      return Next::kMainMenu;
    } else {
      review_observation(session, files, printing);
    }
  }
}

}  // namespace mtm
