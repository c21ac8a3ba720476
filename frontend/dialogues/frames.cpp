#include "frontend/dialogues/frames.h"

namespace frontend {

void draw_frame(Screen& screen, const Frame& frame, FrameColours colours) {
  screen.fill_box(frame.shadow.x1, frame.shadow.y1, frame.shadow.x2, frame.shadow.y2, colours.shadow);
  screen.fill_box(frame.face.x1, frame.face.y1, frame.face.x2, frame.face.y2, colours.face);
}

}  // namespace frontend
