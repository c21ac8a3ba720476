#include "frontend/platform/posix_clock.h"

#include <chrono>
#include <thread>

namespace frontend {

namespace {
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // about 18.2
}

uint64_t PosixClock::ticks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration<double>(now).count() * kTicksPerSecond);
}

void PosixClock::wait_ticks(int count) {
  // Whole ticks: the wait ends when the tick counter has moved on `count` times.
  const uint64_t target = ticks() + static_cast<uint64_t>(count > 0 ? count : 0);
  while (ticks() < target) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace frontend
