#pragma once
// A terminal without a screen: keys come from a script, time from a counter. Tests and
// fuzz targets drive whole dialogues with it and read the screen model cell by cell.

#include <deque>
#include <stdexcept>
#include <string_view>

#include "frontend/console/terminal.h"

namespace frontend {

/// Thrown when a dialogue waits for a key and the script has none left.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("the key script has run out") {}
};

class HeadlessTerminal : public Terminal {
 public:
  /// Queues typed text: every character is one key ('\r' and '\n' are Enter).
  void type(std::string_view text);
  void press(Key k) { keys_.push_back(k); }
  size_t keys_left() const { return keys_.size(); }
  long presents() const { return presents_; }
  long keys_read() const { return keys_read_; }

  void present(Screen& screen) override;
  Key read_key() override;
  bool key_waiting() override { return !keys_.empty(); }

 private:
  std::deque<Key> keys_;
  long presents_ = 0;
  long keys_read_ = 0;
};

/// A clock that only moves when waited on.
class ManualClock : public Clock {
 public:
  uint64_t ticks() override { return now_; }
  void wait_ticks(int count) override;
  void advance(uint64_t count) { now_ += count; }
  long waits() const { return waits_; }

 private:
  uint64_t now_ = 0;
  long waits_ = 0;
};

}  // namespace frontend
