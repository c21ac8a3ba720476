#pragma once
// What statanal keeps for its whole run besides the front end.

#include "frontend/runtime.h"

namespace stats {

using frontend::Next;

struct StatSession {
  frontend::Runtime& rt;

  frontend::Console& console() { return rt.console; }
};

}  // namespace stats
