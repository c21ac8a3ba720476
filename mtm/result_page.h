#pragma once
// The page a report opens with, the result at a glance: the chart's title block, its
// elements (letter, heading, TMU, minutes) and total in TMU, hours, minutes and seconds as
// the review has them, and, where the summary sheet exists, each element's allowance and
// total time required, the total time required per cycle and the pieces per hour it gives,
// the figures as the summary sheet shows them. Printed as a form of 80 columns.

#include <optional>
#include <string>
#include <vector>

#include "frontend/files/printer.h"
#include "mtm/chart_elements.h"
#include "mtm/chart_file.h"
#include "mtm/summary_figures.h"

namespace mtm {

/// The summary sheet's rows (each element's stored name and figures) and grand total.
struct SheetResult {
  std::vector<std::pair<std::string, SummaryFigures>> rows;
  float grand_total = 0;  ///< hours per cycle, as the sheet adds it up
};

/// Pieces per hour for `hours_per_cycle`: none for a time that is not above 0.
std::optional<double> pieces_per_hour(float hours_per_cycle);

/// Prints the page (ended by the printer's next form) onto `printer`.
void print_result_page(frontend::Printer& printer, const std::string& project, const ChartHeader& header,
                       const ChartElements& elements, const std::optional<SheetResult>& sheet);

}  // namespace mtm
