#pragma once
// What mtmanal keeps for its whole run besides the front end: the project name.

#include <string>

#include "frontend/runtime.h"

namespace mtm {

using frontend::Next;

struct MtmSession {
  frontend::Runtime& rt;
  std::string project;  ///< as typed at the project-name prompt, unchecked

  frontend::Console& console() { return rt.console; }
  /// A per-project data file name: the project name followed by the suffix.
  std::string file_name(const char* suffix) const { return project + suffix; }
};

}  // namespace mtm
