#include "frontend/console/scripted_terminal.h"

#include "frontend/console/screen.h"

namespace frontend {

void ScriptedTerminal::type(std::string_view text) {
  for (char c : text) {
    keys_.push_back(c == '\n' || c == '\r' ? key::kEnter : static_cast<unsigned char>(c));
  }
}

void ScriptedTerminal::present(Screen& screen) {
  screen.clear_changes();
}

Key ScriptedTerminal::read_key() {
  if (keys_.empty()) throw ScriptExhausted();
  const Key k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace frontend
