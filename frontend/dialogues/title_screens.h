#pragma once
// The two title screens of both programs: the logo screen (drawn under display mode code 9,
// built from characters under 2 and 0) with its explanatory text, and the welcome screen.

#include <array>

#include "frontend/console/errors.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// The slogan of the logo (26 characters) and the rights notice of the welcome screen:
/// a 12-character word piece, a 10-character years piece and the rights holder's name.
inline constexpr const char* kSlogan = "Helping you over the peaks";
inline constexpr const char* kSloganCapitals = "HELPING YOU OVER THE PEAKS";
inline constexpr const char* kRightsWord = "Copyright   ";
inline constexpr const char* kRightsYears = "1989-91 by";
inline constexpr const char* kRightsHolder = "TIRSO Software";

/// Under code 9 the four growing drawings of the mountains, 5 timer ticks apart, the
/// trademark, the maker's label and slogan and the two boxes behind the text.
void draw_logo(Console& console);

/// Under codes 2 and 0 the mountains and the frame of characters, scrolled into place.
void show_character_logo(Console& console);

/// The nine lines at column 30, rows 13 to 21, that the program gives below its logo.
void show_explanatory_text(Console& console, const ProgramProfile& profile);

/// The whole logo screen for the current display mode: the logo, the explanatory text,
/// the pause prompt, then a cleared screen.
void run_logo_screen(Runtime& rt);

/// The welcome screen: the display mode is switched on again (the drawing text colour
/// becomes the mode's brightest), the title, the rights notice, the pause prompt, then a
/// cleared screen.
void show_welcome_screen(Runtime& rt);

/// The error locations of the title screens: the numbers the error trap shows.
#define DESK_TITLE_SCREEN_LOCATIONS(X) \
  X(kDrawLogo, 9310)                   \
  X(kGrowLogoStep, 9320)               \
  X(kFinishLogo, 9330)                 \
  X(kShowCharacterLogo, 9350)          \
  X(kShowExplanatoryText, 9370)        \
  X(kPauseAfterExplanatoryText, 9380)  \
  X(kClearWelcome, 9400)               \
  X(kResetDisplayMode, 9410)           \
  X(kDrawWelcomeFrame, 9420)           \
  X(kShowWelcomeStars, 9430)           \
  X(kDrawTrademarkSign, 9440)          \
  X(kShowRightsHolder, 9450)
DESK_LOCATIONS(TitleScreenLocation, kTitleScreenLocations, DESK_TITLE_SCREEN_LOCATIONS)

}  // namespace frontend
