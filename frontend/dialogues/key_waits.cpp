#include "frontend/dialogues/key_waits.h"

namespace frontend {

void pause_prompt(Console& console) {
  console.locate(23, 20);
  console.show(kPausePrompt);
  console.end_line();
  console.wait_key();
}

void silent_key_wait(Console& console) {
  console.wait_key();
}

}  // namespace frontend
