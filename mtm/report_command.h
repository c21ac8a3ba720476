#pragma once
// `mtmanal report PROJECT (--chart|--summary|--facilities|--all) -o FILE.pdf|FILE.txt [-C DIR]`:
// the printouts of the chart review and of the observation and summary sheets, made by the
// reviews themselves run with no one at the keyboard, and a facilities page, laid out on
// 66-line forms (a new form for each report) and written as a PDF or UTF-8 text. No data
// file is opened for writing.

#include <ostream>
#include <string>
#include <vector>

#include "frontend/pages/command_files.h"

namespace mtm {

/// `args` are the arguments after "report". Returns 0 when the output was written (or
/// --help shown), 1 when a project file or the output failed (one line on `err` naming
/// the file and the reason; no output file is left), 2 for bad usage.
int run_report_command(const std::vector<std::string>& args, frontend::CommandFiles& files, std::ostream& out,
                       std::ostream& err);

}  // namespace mtm
