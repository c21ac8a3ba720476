#pragma once
// The introduction offered after the title screens.

#include "frontend/runtime.h"

namespace frontend {

/// Offers the introduction and shows its help texts.
void run_introduction(Runtime& rt);

}  // namespace frontend
