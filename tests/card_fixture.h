#pragma once
// A card system in memory: environment variables and card files by path.

#include <map>
#include <string>

#include "mtm/motion_card.h"

namespace card_fixture {

struct FakeCardSystem : mtm::CardSystem {
  std::map<std::string, std::string> variables;
  std::map<std::string, std::string> files;
  std::string unreadable;  ///< a path whose read fails as a directory's would

  std::optional<std::string> variable(const std::string& name) const override {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::string> read_file(const std::string& path) const override {
    if (path == unreadable) throw mtm::CardError(path + ": not a regular file");
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

}  // namespace card_fixture
