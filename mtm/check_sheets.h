#pragma once
// The chart checks where the work goes: the findings of a project's chart as the export's
// sheet Checks (the fields of check's JSON) and as a page of the report.

#include <optional>
#include <string>
#include <vector>

#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/tables/table.h"
#include "mtm/chart_checks.h"
#include "mtm/motion_card.h"

namespace mtm {

/// The findings of the chart of `project`, read through `files` (records 2 to N as the count
/// gives them, the count checked; every file closed afterwards), with the card rules when
/// `card` is given. nullopt when the project has no chart count file. Throws what
/// read_checked_chart_count and the record reads throw.
std::optional<std::vector<Finding>> project_findings(frontend::FileTable& files, const std::string& project,
                                                     const MotionCard* card);

/// The sheet Checks: the columns record, element, hand (empty for none), rule, message.
frontend::Table checks_table(const std::vector<Finding>& findings);

/// Adds the sheet Checks to the export's `tables` when the project has a chart and a card
/// is given or any rule finds something.
void add_checks_table(std::vector<frontend::Table>& tables, frontend::FileTable& files,
                      const std::string& project, const MotionCard* card);

/// A page of findings: a title naming the project and the card (or none), then each finding
/// as its record, element, hand and rule, its message below, lines cut to 79 columns in the
/// PC character set; "NO FINDINGS" when there are none.
void print_checks_page(frontend::Printer& printer, const std::string& project,
                       const std::vector<Finding>& findings, const std::optional<std::string>& card_file);

}  // namespace mtm
