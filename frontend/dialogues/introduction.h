#pragma once
// The introduction offered after the title screens: the maker's message, the warranty and
// software notes, the program's own introduction and, on request, the user's guide, each
// shown by the command interpreter.

#include <array>

#include "frontend/console/errors.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Asks "Do you want the introduction ? Y Or N:<N>" at row 10, column 30; only N or n skips
/// it. Otherwise shows each help file followed by the pause prompt, then offers the user's
/// guide page by page. An error of the interpreter leaves the rest to the error trap.
void run_introduction(Runtime& rt);

/// The error locations of the introduction: the numbers the error trap shows.
#define DESK_INTRODUCTION_LOCATIONS(X) \
  X(kAskIntroduction, 18001)           \
  X(kShowMessageHelp, 18002)           \
  X(kShowWarrantyHelp, 18003)          \
  X(kShowSoftwareHelp, 18004)          \
  X(kAskGuide, 18008)                  \
  X(kShowGuide, 18009)
DESK_LOCATIONS(IntroductionLocation, kIntroductionLocations, DESK_INTRODUCTION_LOCATIONS)

}  // namespace frontend
