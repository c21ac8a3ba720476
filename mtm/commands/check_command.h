#pragma once
// `mtmanal check PROJECT [--card FILE] [--format text|json]`: the findings of the chart
// checks on a project's chart, read through a disk view that never writes, with the card
// rules when a card is given or found. Exit status 0 without findings, 1 with findings,
// 2 for bad usage, 3 when the chart or the card cannot be read (or the card has faults).

#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "mtm/chart_checks.h"
#include "mtm/motion_card.h"

namespace mtm {

inline constexpr int kExitFindings = 1;
inline constexpr int kExitUnreadable = 3;

/// The command's line in mtmanal's table; `run` hands run_check_command the system.
frontend::Command check_command(frontend::CommandFunction run);

/// `args` are the arguments after "check". Writes the findings to `out` and returns the
/// exit status; a file that cannot be read is one line (or one line per card fault) on
/// `err`, status 3. Throws UsageError for bad usage.
int run_check_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                      const CardSystem& cards, std::ostream& out, std::ostream& err);

/// Findings one a line: "PROJECT:RECORD: ELEMENT: HAND: RULE: message", HAND "-" for none.
std::string findings_text(const std::string& project, const std::vector<Finding>& findings);
/// Findings as a JSON array of objects with the keys record, element, hand (null for
/// none), rule and message.
std::string findings_json(const std::vector<Finding>& findings);

}  // namespace mtm
