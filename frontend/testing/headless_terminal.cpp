#include "frontend/testing/headless_terminal.h"

namespace frontend {

void HeadlessTerminal::present(Screen& screen) {
  ++presents_;
  ScriptedTerminal::present(screen);
}

Key HeadlessTerminal::read_key() {
  const Key k = ScriptedTerminal::read_key();
  ++keys_read_;
  return k;
}

void ManualClock::wait_ticks(int count) {
  ++waits_;
  if (count > 0) now_ += static_cast<uint64_t>(count);
}

}  // namespace frontend
