#pragma once
// The main loop both programs run: start-up, welcome screen, introduction, then the main
// menu and one module per choice until the user quits. Every run-time error from the
// welcome screen on goes through the error trap.

#include <functional>
#include <string>

#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Runs module `selection` (0 for an answer outside 1 to 8) and says where control goes.
using RunChoice = std::function<Next(int selection)>;

/// Runs the whole program of `rt.profile`. `project` holds the project name of a program
/// with projects (asked at the start and after the trap), nullptr otherwise.
void run_main_loop(Runtime& rt, std::string* project, const RunChoice& run_choice);

}  // namespace frontend
