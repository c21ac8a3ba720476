#include "mtm/summary_review.h"

#include <string>
#include <vector>

#include "frontend/console/answers.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/dialogues/key_waits.h"
#include "mtm/observation_files.h"
#include "mtm/summary_figures.h"

namespace mtm {

using frontend::format_picture;
using frontend::set_error_location;

namespace {

// A sheet line: its items, each shown or printed on its own (with the wrap rule).
using Line = std::vector<std::string>;

constexpr const char* kPrinterAdvice[] = {
    "TURN ON PRINTER & ADJUST PAPER TO TOP OF PRINT HEAD",
    "YOU CAN ADD SKETCHES TO YOUR PRINTOUT BY GOING TO",
    "PC_KEY DRAW AND PRINTING YOUR DRAWINGS W/F-8.",
};

constexpr const char* kHeading1 =
    "                      |  TMU   |LEVELED|    %    |TIME PLUS|OCC.PER|  TOTAL |";
constexpr const char* kHeading2 =
    "  ELEMENT DESCRIPTION |REQUIRED|  TIME |ALLOWANCE|ALLOWANCE| CYCLE |TIME REQ|";
constexpr const char* kSeparator =
    "----------------------|--------|-------|---------|---------|-------|--------|";
constexpr const char* kTotalLabel = "               TOTAL                                               |";
constexpr const char* kClosingLine =
    "                                                                   |--------|";

void show(frontend::Console& console, const Line& line) {
  for (const std::string& item : line) console.show(item);
  console.end_line();
}

// Fields never filled (zero records) hold NUL bytes; the paper gets blanks for them.
std::string for_paper(std::string text) {
  for (char& ch : text) {
    if (ch == '\0') ch = ' ';
  }
  return text;
}

void print(frontend::Printer& printer, const Line& line) {
  for (const std::string& item : line) printer.print(for_paper(item));
  printer.end_line();
}

void show_printer_advice(frontend::Console& console) {
  for (const char* text : kPrinterAdvice) console.show_line(text);
  frontend::pause_prompt(console);
}

// Sheet lines 3 to 22 of the observation data. The printer's analyst line has five blanks
// before "APPROVED: ", the screen's one.
std::vector<Line> observation_sheet(const std::string& project, const Observation& o, bool paper) {
  const auto& cat = o.categories;
  const auto part = [&cat](Category c, int p) { return cat[c][static_cast<size_t>(p)]; };
  std::vector<Line> lines;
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

void review_observation(MtmSession& session, ObservationFiles& files, bool printing) {
  frontend::Console& console = session.console();
  set_error_location(7010);
  const Observation observation = files.read_observation();
  if (printing) show_printer_advice(console);
  console.clear();
  console.end_line();
  console.end_line();
  for (const Line& line : observation_sheet(session.project, observation, false)) show(console, line);
  if (printing) {
    set_error_location(7011);
    for (const Line& line : observation_sheet(session.project, observation, true)) {
      print(session.rt.printer, line);
    }
  }
  frontend::pause_prompt(console);
  console.clear();
}

Line element_row(const ElementSummary& element, const SummaryFigures& f) {
  return {element.name,
          "|",
          format_picture(" #####.#|", f.tmu_required),
          format_picture(".######|", f.leveled_time),
          format_picture("   ###   |", f.allowance),
          format_picture("  .######|", f.time_plus_allowance),
          format_picture("#.#####|", f.occurrences_per_cycle),
          format_picture(" .######|", f.total_time_required)};
}

void review_summary(MtmSession& session, ObservationFiles& files, long rows, bool printing) {
  frontend::Console& console = session.console();
  frontend::Printer& printer = session.rt.printer;
  const Line title{"                  MTM ELEMENT ANALYSIS SUMMARY FOR ", session.project};
  const std::vector<Line> headings{{kHeading1}, {kHeading2}, {kSeparator}};
  if (printing) {
    show_printer_advice(console);
    set_error_location(7020);
    print(printer, title);
    print(printer, {});
    for (const Line& line : headings) print(printer, line);
  }
  console.clear();
  console.end_line();
  console.end_line();
  show(console, title);
  show(console, {});
  for (const Line& line : headings) show(console, line);

  float grand_total = 0;
  for (long k = 1; k <= rows; ++k) {
    set_error_location(7021);
    const ElementSummary element = files.read_summary(k);
    set_error_location(7022);
    const SummaryFigures figures = summary_figures(element);
    const Line row = element_row(element, figures);
    show(console, row);
    set_error_location(7023);
    if (printing) print(printer, row);
    set_error_location(7024);
    grand_total = add_to_grand_total(grand_total, figures.total_time_required);
  }

  const std::vector<Line> closing{
      {kSeparator}, {kTotalLabel, format_picture(" .######|", grand_total)}, {kClosingLine}};
  if (printing) {
    set_error_location(7025);
    for (const Line& line : closing) print(printer, line);
  }
  for (const Line& line : closing) show(console, line);
  frontend::pause_prompt(console);
  console.clear();
}

}  // namespace

Next run_summary_review(MtmSession& session) {
  frontend::Console& console = session.console();
  set_error_location(7000);
  ObservationFiles files(session.rt.files, session.project);
  files.open();
  set_error_location(7001);
  const float count = files.read_count();
  // A larger count than a summarization writes comes from a foreign file; its rows would
  // scroll past with no pause for hours.
  set_error_location(7003);
  const long rows = summary_rows(count);
  for (;;) {
    set_error_location(7002);
    console.clear();
    console.locate(4, 10);
    const bool printing = frontend::answer_is(console.prompt_text("DO YOU WANT PRINTOUTS? Y/N: "), 'Y');
    console.show_at(6, 10, "1. ELEMENT OBSERVATION DATA");
    console.show_at(7, 10, "2. ELEMENT SUMMARIZATION   ");
    console.show_at(8, 10, "3. MAIN MENU               ");
    console.locate(9, 10);
    const float selection = console.prompt_number("SELECT 1,2 OR 3:<1> ");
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
