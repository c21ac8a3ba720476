#pragma once
// Start-up of both programs: the display configuration file CONFIG.DTA (one number line,
// the display mode code 2, 9 or 0, shared by both programs), the monitor question, the
// screen set-up and the title screens.

#include <array>

#include "frontend/console/errors.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/protected_files.h"

namespace frontend {

inline constexpr const char* kConfigFile = kConfigFileName;
inline constexpr int kConfigFileNumber = 20;

/// Shown once when the display mode chosen at the monitor question could not be saved.
inline constexpr const char* kConfigNotSaved =
    "THE CHOICE COULD NOT BE SAVED IN CONFIG.DTA; IT HOLDS FOR THIS RUN ONLY.";

/// Everything before the welcome screen: the display configuration (read, or asked for
/// and written), the screen set-up and the logo screen. Any run-time error on the way is
/// handled here: it leads to the monitor question.
void run_startup(Runtime& rt);

/// The welcome screen with the program's title. The error trap is in force from here on.
void run_welcome_screen(Runtime& rt);

/// The display mode code of an answer to the monitor question (1, 2 or 3), or -1 when the
/// answer is none of them.
int mode_of_adapter_answer(float answer);

/// The error locations of the start-up: the numbers the error trap shows.
#define DESK_STARTUP_LOCATIONS(X) \
  X(kOpenConfigFile, 9010)        \
  X(kReadConfigCode, 9020)        \
  X(kCloseUnreadableConfig, 9030) \
  X(kAskMonitor, 9100)            \
  X(kCreateConfigFile, 9110)      \
  X(kShowResolutionNotice, 9120)  \
  X(kWriteConfigCode, 9130)       \
  X(kTellConfigNotSaved, 9140)    \
  X(kCloseFilesForScreen, 9200)   \
  X(kSetDisplayMode, 9210)
DESK_LOCATIONS(StartupLocation, kStartupLocations, DESK_STARTUP_LOCATIONS)

}  // namespace frontend
