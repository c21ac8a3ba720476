#pragma once
// The introduction offered after the title screens: the maker's message, the warranty and
// software notes, the program's own introduction and, on request, the user's guide, each
// shown by the command interpreter.

#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Asks "Do you want the introduction ? Y Or N:<N>" at row 10, column 30; only N or n skips
/// it. Otherwise shows each help file followed by the pause prompt, then offers the user's
/// guide page by page. An error of the interpreter leaves the rest to the error trap.
void run_introduction(Runtime& rt);

}  // namespace frontend
