#pragma once
// `mtmanal history PROJECT [--format text|json] [--since TIME] [--record N]`: the entries of
// a project's change journal whose changes are in the files, read without writing or
// taking the project's lock. Text: one line per entry (sequence, time, user, action, record,
// what changed, the chart total after); JSON: the entries' own lines (JSON Lines).

#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "mtm/journal_entry.h"

namespace mtm {

/// The command's line in mtmanal's table; `run` hands run_history_command the system.
frontend::Command history_command(frontend::CommandFunction run);

/// `args` are the arguments after "history". Writes the entries to `out`; status 0 (also
/// when there is no journal: nothing is listed). Throws UsageError for bad usage.
int run_history_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                        std::ostream& out);

/// An entry as its text line: "SEQ TIME USER ACTION WHERE: CHANGE [total T]".
std::string history_line(const JournalEntry& entry);

}  // namespace mtm
