#pragma once
// The files no output of a command may ever replace: the data files of every project (the
// project name followed by G.DTA, EA.DTA, EC.DTA, OE.DTA, OS.DTA or SC.DTA), the display
// configuration CONFIG.DTA, the printer file, a project's lock (.LCK), the summary journal
// (.JNL) and change journals (.journal.jsonl). Names match in any letter case.

#include <optional>
#include <string_view>

namespace frontend {

/// The display configuration both programs keep in their directory.
inline constexpr const char* kConfigFileName = "CONFIG.DTA";

/// What a protected file is, in words for a message ("a project's data file", ...), or
/// nothing when `file_name` (a name without a directory) may be an output.
std::optional<std::string_view> protected_file_kind(std::string_view file_name);

/// Whether `file_name` is one of the files of `project` (a data file or its journal).
bool is_project_file(std::string_view file_name, std::string_view project);

}  // namespace frontend
