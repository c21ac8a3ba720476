#include "frontend/introduction.h"

namespace frontend {

void run_introduction(Runtime& /*rt*/) {}

}  // namespace frontend
