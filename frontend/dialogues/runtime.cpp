#include "frontend/dialogues/runtime.h"

#include "frontend/console/errors.h"
#include "frontend/interpreter/command_interpreter.h"

namespace frontend {

void run_command(Runtime& rt, std::string_view command_line) {
  if (rt.interpreter == nullptr) raise_error(err::kOutOfMemory);
  rt.interpreter->run(rt.console, command_line);
}

}  // namespace frontend
