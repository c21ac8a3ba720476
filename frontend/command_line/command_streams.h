#pragma once
// The standard streams of a command. What goes to the error stream has its control bytes
// shown escaped, so that an argument quoted in a message (a project name holding ESC, say)
// cannot drive the terminal; the output stream is checked when the command ends, so that a
// full disk or a closed pipe is an error and never a silent success.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace frontend {

/// `text` with each control byte written as "\xHH": C0 controls but the newline, DEL, and
/// the C1 controls as UTF-8 encodes them (both bytes). Everything else is kept as it is.
std::string printable_text(std::string_view text);

/// Writes each line of `message` (split at its newlines) to `err` as its own line after
/// `prefix`: "PREFIXLINE\n". An empty message, or an empty last line, still gives a line.
void write_message_lines(std::ostream& err, std::string_view prefix, std::string_view message);

/// Runs `command` with an error stream that passes everything on to `err` through
/// printable_text, then flushes `out`. When `out` has failed: "PROGRAM: write error" (and
/// the system's reason when known) on `err`, and exit status 1 unless the command's was
/// already a failure.
int run_with_checked_streams(std::string_view program, std::ostream& out, std::ostream& err,
                             const std::function<int(std::ostream& err)>& command);

}  // namespace frontend
