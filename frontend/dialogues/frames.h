#pragma once
// The filled boxes drawn on the pixel plane behind menus and title screens: each a face
// with its shadow, drawn shadow first.

#include "frontend/console/screen.h"

namespace frontend {

/// A filled rectangle between two corner pixels.
struct Box {
  int x1;
  int y1;
  int x2;
  int y2;
};

struct Frame {
  Box shadow;
  Box face;
};

struct FrameColours {
  int shadow;
  int face;
};

/// Behind the main menus and the facilities entry form.
inline constexpr Frame kMenuFrame{{190, 52, 590, 310}, {200, 50, 600, 300}};
/// Behind the welcome screen's title lines.
inline constexpr Frame kWelcomeFrame{{190, 42, 590, 310}, {200, 40, 600, 300}};
/// Below the drawn logo.
inline constexpr Frame kLogoFrame{{135, 151, 590, 345}, {145, 156, 600, 350}};

/// The colours of the shared screens' frames.
inline constexpr FrameColours kTitleColours{7, 3};

/// Fills the shadow, then the face over it.
void draw_frame(Screen& screen, const Frame& frame, FrameColours colours);

}  // namespace frontend
