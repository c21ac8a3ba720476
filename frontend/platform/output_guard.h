#pragma once
// The guard every output of a command passes: no output may replace a project's files (as
// protected_file_kind names them) or the command's own input, whatever path reaches them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

/// Why `destination` must not be written, or nothing when it may be. Refused: a protected
/// name (in any folder and any letter case); an existing destination that, after its links
/// are resolved, has a protected name, or is by device and inode a file with a protected
/// name in the current folder or in its own folder, or one of `inputs`.
std::optional<std::string> output_refusal(const std::filesystem::path& destination,
                                          const std::vector<std::filesystem::path>& inputs);

}  // namespace frontend
