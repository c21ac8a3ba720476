#pragma once
// The real timer, in PC ticks of 1/18.2 seconds.

#include "frontend/console/terminal.h"

namespace frontend {

class PosixClock : public Clock {
 public:
  uint64_t ticks() override;
  void wait_ticks(int count) override;
};

}  // namespace frontend
