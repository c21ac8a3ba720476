#pragma once
// The PROJECT operand of mtmanal's commands (export, report, check, import): named once, not
// empty, a plain name of the current directory. One wording for every command.

#include <string>

#include "frontend/command_line/command_line.h"

namespace mtm {

/// How a command refuses a project name holding a path separator.
enum class SeparatorRefusal {
  kFailure,  ///< a failed command (CommandFailure, exit status 1)
  kUsage,    ///< bad usage (UsageError, exit status 2)
};

/// The one operand of `parsed`. Throws UsageError when none is named (or it is empty) or
/// when more operands follow it.
std::string project_operand(const frontend::ParsedArguments& parsed);
/// As project_operand, for a command whose PROJECT is followed by one more operand, named
/// `what` in the refusal when it is missing ("no file named").
std::string project_operand(const frontend::ParsedArguments& parsed, const std::string& what);

/// Throws, as `refusal` says, frontend::path_separator_message's words when `project`
/// holds a path separator; a command calls it once its usage is known to be good.
void refuse_path_separator(const std::string& project, SeparatorRefusal refusal);

}  // namespace mtm
