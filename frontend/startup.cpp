#include "frontend/startup.h"

namespace frontend {

void run_startup(Runtime& rt) {
  // The 80x25 colour text screen, light grey on blue.
  Screen& screen = rt.console.screen();
  screen.set_mode(0);
  screen.set_colours(7, 1);
  screen.clear();
}

void run_welcome_screen(Runtime& /*rt*/) {}

}  // namespace frontend
