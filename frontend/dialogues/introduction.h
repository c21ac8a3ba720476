#pragma once
// The introduction offered after the title screens: the maker's message, the warranty and
// software notes, the program's own introduction and, on request, the user's guide, each
// shown by the command interpreter.

#include <array>

#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Asks "Do you want the introduction ? Y Or N:<N>" at row 10, column 30; only N or n skips
/// it. Otherwise shows each help file followed by the pause prompt, then offers the user's
/// guide page by page. An error of the interpreter leaves the rest to the error trap.
void run_introduction(Runtime& rt);

/// The error locations of the introduction: the numbers the error trap shows.
enum class IntroductionLocation : int {
  kAskIntroduction = 18001,
  kShowMessageHelp = 18002,
  kShowWarrantyHelp = 18003,
  kShowSoftwareHelp = 18004,
  kAskGuide = 18008,
  kShowGuide = 18009,
};
inline constexpr auto kIntroductionLocations = [] {
  using enum IntroductionLocation;
  return std::array{kAskIntroduction,  kShowMessageHelp, kShowWarrantyHelp,
                    kShowSoftwareHelp, kAskGuide,        kShowGuide};
}();

}  // namespace frontend
