#include "frontend/testing/headless_terminal.h"

#include "frontend/console/screen.h"

namespace frontend {

void HeadlessTerminal::type(std::string_view text) {
  for (char c : text) {
    keys_.push_back(c == '\n' || c == '\r' ? key::kEnter : static_cast<unsigned char>(c));
  }
}

void HeadlessTerminal::present(Screen& screen) {
  ++presents_;
  screen.clear_changes();
}

Key HeadlessTerminal::read_key() {
  if (keys_.empty()) throw KeysExhausted();
  const Key k = keys_.front();
  keys_.pop_front();
  ++keys_read_;
  return k;
}

void ManualClock::wait_ticks(int count) {
  ++waits_;
  if (count > 0) now_ += static_cast<uint64_t>(count);
}

}  // namespace frontend
