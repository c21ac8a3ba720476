#include "frontend/console/errors.h"

namespace frontend {

namespace {
thread_local int current_location = 0;
}

RunError::RunError(int code, int location)
    : code_(code),
      location_(location),
      text_("run-time error " + std::to_string(code) + " at " + std::to_string(location)) {}

void set_error_location(int location) {
  current_location = location;
}

int error_location() {
  return current_location;
}

void raise_error(int code) {
  throw RunError(code, current_location);
}

}  // namespace frontend
