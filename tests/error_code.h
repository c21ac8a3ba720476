#pragma once
// The run-time error code an action raises, 0 when it raises none.

#include <functional>

#include "frontend/console/errors.h"

namespace testing_support {

inline int error_code_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const frontend::RunError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace testing_support
