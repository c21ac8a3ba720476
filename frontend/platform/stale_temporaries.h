#pragma once
// Temporary files and folders whose names carry the id of the process that made them. A
// process killed before it could remove its own leaves them behind; the next run in the same
// place removes those whose process no longer exists.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace frontend {

/// The process id of a temporary's name, or nothing for a name that is no temporary.
using TemporaryOwner = std::function<std::optional<pid_t>(std::string_view name)>;

/// The process id written in `digits` (decimal digits only, at least 2), or nothing.
std::optional<pid_t> process_id_of(std::string_view digits);

/// The process id of "PID" + `separator` + "N" (PID as process_id_of reads it, N one or more
/// decimal digits: the maker's count of its temporaries), or nothing.
std::optional<pid_t> process_id_and_count(std::string_view text, char separator);

/// Whether no process with id `pid` exists (one of another user still counts as existing).
bool process_is_gone(pid_t pid);

/// Removes every entry of `directory` whose owner has gone: a regular file, or a folder
/// with the regular files in it. Anything else, and every failure, is left alone.
void remove_stale_temporaries(const std::filesystem::path& directory, const TemporaryOwner& owner);

}  // namespace frontend
