#pragma once
// `mtmanal report PROJECT (--chart|--summary|--facilities|--all) -o FILE.pdf|FILE.txt
// [--paper a4|letter]`: the printouts of the chart review and of the observation and
// summary sheets, made by the reviews themselves run with no one at the keyboard, and a
// facilities page, laid out on 66-line forms (a new form for each report and for each page
// the chart printout ends) and written as a PDF or UTF-8 text. No data file is opened for
// writing.

#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "frontend/pages/paper_size.h"

namespace mtm {

/// The command's line in mtmanal's table; `run` hands run_report_command the files, the
/// error stream and the system's paper.
frontend::Command report_command(frontend::CommandFunction run);

/// `args` are the arguments after "report"; `system` gives the paper when --paper does
/// not. With --all, a report missing one of its files is left out with a line on `err`
/// naming the files; the command fails only when no report is left. Returns kExitSuccess
/// when the output is written; throws UsageError for bad usage, CommandFailure or
/// CommandFileError when a project file or the output failed (naming the file and the
/// reason; no output is left).
int run_report_command(const std::vector<std::string>& args, frontend::CommandFiles& files, std::ostream& err,
                       const frontend::SystemPaper& system);

}  // namespace mtm
