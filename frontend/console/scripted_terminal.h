#pragma once
// A terminal for dialogues that run with nobody at the keyboard (the command-line tools;
// the tests' headless terminal is built on it): the answers come from a fixed key script
// and nothing is shown. A dialogue that asks for a key beyond the script fails at once
// instead of waiting, so an unexpected prompt is an error, never a hang. The clock beside
// it never waits.

#include <deque>
#include <stdexcept>
#include <string_view>

#include "frontend/console/terminal.h"

namespace frontend {

/// Thrown when a dialogue asks for a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the dialogue asked for more answers than its key script holds") {}
};

class ScriptedTerminal : public Terminal {
 public:
  /// Queues typed text: every character is one key ('\r' and '\n' are Enter).
  void type(std::string_view text);
  /// Queues one key `count` times.
  void press(Key k, size_t count = 1) { keys_.insert(keys_.end(), count, k); }
  size_t keys_left() const { return keys_.size(); }
  /// Drops the keys left over from an earlier script.
  void clear() { keys_.clear(); }

  void present(Screen& screen) override;
  Key read_key() override;
  bool key_waiting() override { return !keys_.empty(); }

 private:
  std::deque<Key> keys_;
};

/// A clock that stands still: timed waits return at once.
class StoppedClock : public Clock {
 public:
  uint64_t ticks() override { return 0; }
  void wait_ticks(int) override {}
};

}  // namespace frontend
