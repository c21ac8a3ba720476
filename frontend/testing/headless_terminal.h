#pragma once
// A terminal without a screen for tests and fuzz targets: the scripted terminal's keys,
// counted as they are read and as screens are presented, and a clock moved by hand. Tests
// drive whole dialogues with it and read the screen model cell by cell.

#include "frontend/console/scripted_terminal.h"

namespace frontend {

/// Thrown when a dialogue waits for a key and the script has none left.
using KeysExhausted = ScriptExhausted;

class HeadlessTerminal : public ScriptedTerminal {
 public:
  long presents() const { return presents_; }
  long keys_read() const { return keys_read_; }

  void present(Screen& screen) override;
  Key read_key() override;

 private:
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
