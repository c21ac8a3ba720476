#pragma once
// The whole run of mtmanal: start-up, project name, main menu and its modules.

#include <array>

#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace mtm {

/// The menu, help texts and title words of mtmanal for the shared dialogues.
const frontend::ProgramProfile& mtmanal_profile();

/// Runs mtmanal until the operator quits.
void run_mtmanal(frontend::Runtime& rt);

/// The error locations of mtmanal's own help texts: the numbers the error trap shows.
enum class MtmanalLocation : int {
  kShowProgramHelp = 18005,
  kShowProgramHelpMore = 18006,
};
inline constexpr auto kMtmanalLocations = [] {
  using enum MtmanalLocation;
  return std::array{kShowProgramHelp, kShowProgramHelpMore};
}();

}  // namespace mtm
