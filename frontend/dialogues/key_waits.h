#pragma once
// The two key waits every module uses.

#include "frontend/console/console.h"

namespace frontend {

inline constexpr const char* kPausePrompt = "=---> Press any key when ready <---=";

/// Shows the pause prompt at row 23, column 20, ends the line and waits for one key.
void pause_prompt(Console& console);

/// Waits for one key, showing nothing; the cursor does not move.
void silent_key_wait(Console& console);

}  // namespace frontend
