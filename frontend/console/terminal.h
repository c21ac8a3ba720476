#pragma once
// The seam between the console and whatever shows it: the real terminal backend, or the
// headless one of the tests. Input arrives as key values; time as timer ticks.

#include <cstdint>

#include "frontend/console/keys.h"

namespace frontend {

class Screen;

class Terminal {
 public:
  virtual ~Terminal() = default;
  /// Shows the screen model (only what changed needs sending).
  virtual void present(Screen& screen) = 0;
  /// Waits for and takes the next key; keys typed ahead come first, in order.
  virtual Key read_key() = 0;
  /// Whether a key is waiting, without taking it.
  virtual bool key_waiting() = 0;
  virtual void set_cursor_visible(bool /*visible*/) {}
};

/// The PC timer: about 18.2 ticks per second.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t ticks() = 0;
  /// Waits until `count` more ticks have passed.
  virtual void wait_ticks(int count) = 0;
};

}  // namespace frontend
