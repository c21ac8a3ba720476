#pragma once
// The composition root of both programs: the real disk, printer file, clock, command
// interpreter and terminal wired into one runtime.

#include <functional>

#include "frontend/command_line/pixel_modes.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Runs one program in the real terminal and restores the terminal afterwards, on quit,
/// on Ctrl+C and on SIGTERM or SIGHUP. Drawn cells go out in the `pixel_mode` (auto: the
/// environment variable's, else the best the terminal shows). Returns the exit status.
int run_in_terminal(const ProgramProfile& profile, const std::function<void(Runtime&)>& run,
                    PixelMode pixel_mode = PixelMode::kAuto);

}  // namespace frontend
