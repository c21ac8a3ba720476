#pragma once
// mtmanal import PROJECT FILE [--card FILE] [--header FILE] [--replace] [--dry-run]: a chart
// from a CSV file or an xlsx workbook (as export writes them, or any sheet whose first row
// names the chart columns) checked whole and written as the project's chart, as chart entry
// would have written the same typed values, in one commit under the project's lock.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "mtm/change_journal.h"
#include "mtm/motion_card.h"

namespace mtm {

/// What import needs beyond the current directory's files.
struct ImportSystem {
  const CardSystem& cards;
  /// The whole input file at `path`; nullopt when nothing is there. Throws
  /// std::runtime_error, its what() the reason, for anything else that cannot be read.
  std::function<std::optional<std::string>(const std::string& path)> read_input;
  JournalAuthor author;
};

/// The command's line in mtmanal's table; `run` hands run_import_command the system.
frontend::Command import_command(frontend::CommandFunction run);

/// `args` are the arguments after "import". A workbook (by its content, not its name) gives
/// its sheet Chart (else its first sheet) and its sheet Header unless --header is given; a
/// CSV file gives the chart alone. Every problem goes to `err` as "PLACE: message", and
/// nothing is written. Returns kExitSuccess when the chart was written (or, with --dry-run,
/// is valid), kExitFailure for invalid input, an unreadable file or card, an existing chart
/// without --replace or a busy project; throws UsageError for bad usage.
int run_import_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       const ImportSystem& system, std::ostream& out, std::ostream& err);

}  // namespace mtm
