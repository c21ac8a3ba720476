#pragma once
// `mtmanal restore PROJECT --to SEQ [--dry-run]`: the project's chart, facilities,
// observation and summary files brought back to what they were right after entry SEQ of
// its change journal, all at once or not at all, under the project's lock, and the restore
// journalled as an entry of its own (so that another restore can undo it). --dry-run lists
// what would change and writes nothing.

#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "mtm/change_journal.h"

namespace mtm {

/// The command's line in mtmanal's table; `run` hands run_restore_command the system.
frontend::Command restore_command(frontend::CommandFunction run);

/// `args` are the arguments after "restore"; `author` is who restores. Writes one line per
/// file changed (or to be changed) to `out`; status 0. Throws UsageError for bad usage and
/// CommandFailure for an entry the journal does not hold, a project another instance is
/// writing, or a disk that refuses the files (then every file is as it was).
int run_restore_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                        const JournalAuthor& author, std::ostream& out);

}  // namespace mtm
