#pragma once
// The card system of the real machine: the process environment and files by path.

#include <cstdint>

#include "mtm/motion_card.h"

namespace apps {

class PosixCardSystem : public mtm::CardSystem {
 public:
  std::optional<std::string> variable(const std::string& name) const override;
  /// Reads regular files only (a symbolic link is followed), of at most kMaxCardBytes.
  std::optional<std::string> read_file(const std::string& path) const override;

  static constexpr std::uintmax_t kMaxCardBytes = 16 << 20;
};

}  // namespace apps
