#pragma once
// The error trap: the short error screen after any run-time failure.

#include "frontend/console/errors.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Shows "ERROR TYPE <code> AT ADDRESS <location>" at row 10, column 10 (a program with
/// projects clears the screen first, the other writes over the module's screen), then the pause prompt.
/// All files are closed before it returns, so that the next module can open its own.
void run_error_trap(Runtime& rt, const RunError& error);

}  // namespace frontend
