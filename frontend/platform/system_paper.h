#pragma once
// The system's paper setting as libpaper keeps it: the PAPERSIZE variable, and the
// papersize file (the one PAPERCONF names, else /etc/papersize).

#include "frontend/pages/paper_size.h"

namespace frontend {

/// What the environment and the papersize file say, each part only when present.
SystemPaper read_system_paper();

}  // namespace frontend
