#include "apps/posix_card_system.h"

#include <cstdlib>

#include "frontend/platform/whole_file.h"

namespace apps {

std::optional<std::string> PosixCardSystem::variable(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> PosixCardSystem::read_file(const std::string& path) const {
  try {
    return frontend::read_whole_file(path, kMaxCardBytes);
  } catch (const frontend::FileReadError& e) {
    if (e.kind() == frontend::FileReadError::kTooLarge)
      throw mtm::CardError(path + ": larger than 16 MiB, not a card");
    throw mtm::CardError(path + ": " + e.what());
  }
}

}  // namespace apps
