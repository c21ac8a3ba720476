#include "mtm/result_page.h"

#include <cstdio>

#include "mtm/chart_totals.h"

namespace mtm {

namespace {

// A figure right-aligned in `width` characters with `decimals` decimals.
std::string figure(double value, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// `text` cut or filled with blanks to `width` characters (PC characters: one byte each).
std::string field(const std::string& text, size_t width) {
  std::string cut = text.substr(0, width);
  cut.resize(width, ' ');
  return cut;
}

constexpr const char* kRule = "-------  ----------------------  ----------  ----------";

void print_title(frontend::Printer& printer, const std::string& project, const ChartHeader& h) {
  printer.end_line();
  printer.print_line("             MTM ANALYSIS RESULT FOR PROJECT: " + project);
  printer.end_line();
  constexpr size_t kSecondColumn = 42;
  printer.print_line(field("PART: " + h.part_names, kSecondColumn - 1) + "PART #: " + h.part_number);
  printer.print_line(field("OPERATION: " + h.operation, kSecondColumn - 1) + "DEPARTMENT: " + h.department);
  printer.print_line(field("ANALYST: " + h.analyst, kSecondColumn - 1) + "DATE: " + h.date);
  printer.end_line();
}

void print_elements(frontend::Printer& printer, const ChartElements& chart) {
  printer.print_line("ELEMENT  HEADING                         TMU     MINUTES");
  printer.print_line(kRule);
  for (const ChartElement& e : chart.elements) {
    const double minutes = static_cast<double>(static_cast<frontend::Extended>(e.sub_total) * kMinutesPerTmu);
    printer.print_line(field(e.letter, 9) + field(e.heading_field, 22) + "  " +
                       figure(static_cast<double>(e.sub_total), 10, 1) + "  " + figure(minutes, 10, 4));
  }
  printer.print_line(kRule);
  const TotalConversions c = total_conversions(chart.total);
  printer.print_line(field("", 9) + field("TOTAL", 22) + "  " +
                     figure(static_cast<double>(chart.total), 10, 1) + "  " +
                     (c.shown ? figure(static_cast<double>(c.minutes), 10, 4) : std::string()));
  if (!c.shown) return;
  printer.print_line(field("", 9) + field("TOTAL HOURS", 36) + figure(static_cast<double>(c.hours), 10, 6));
  printer.print_line(field("", 9) + field("TOTAL MINUTES", 36) +
                     figure(static_cast<double>(c.minutes), 10, 4));
  printer.print_line(field("", 9) + field("TOTAL SECONDS", 36) +
                     figure(static_cast<double>(c.seconds), 10, 3));
}

void print_sheet(frontend::Printer& printer, const SheetResult& sheet) {
  printer.end_line();
  printer.print_line("SUMMARY SHEET                  ALLOWANCE %   TOTAL TIME REQ (HOURS)");
  for (const auto& [name, f] : sheet.rows) {
    printer.print_line(field(name, 22) + field("", 9) + figure(f.allowance, 11, 0) +
                       figure(static_cast<double>(f.total_time_required), 25, 6));
  }
  printer.print_line(field("TOTAL TIME REQUIRED PER CYCLE (HOURS)", 42) +
                     figure(static_cast<double>(sheet.grand_total), 25, 6));
  const std::optional<double> pieces = pieces_per_hour(sheet.grand_total);
  printer.print_line(field("PIECES PER HOUR", 42) +
                     (pieces ? figure(*pieces, 25, 1) : std::string("                        -")));
}

}  // namespace

std::optional<double> pieces_per_hour(float hours_per_cycle) {
  if (!(hours_per_cycle > 0)) return std::nullopt;
  return 1 / static_cast<double>(hours_per_cycle);
}

void print_result_page(frontend::Printer& printer, const std::string& project, const ChartHeader& header,
                       const ChartElements& elements, const std::optional<SheetResult>& sheet) {
  print_title(printer, project, header);
  print_elements(printer, elements);
  if (sheet) print_sheet(printer, *sheet);
}

}  // namespace mtm
