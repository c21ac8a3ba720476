#pragma once
// The drawing pen on the pixel plane of the display modes that have one: lines, outline
// circles and the pen commands of draw strings. Every operation moves the screen's pen, so
// that a drawing can go on where the last one ended. Drawing under display mode code 0 raises error 5.

#include <string_view>

#include "frontend/console/screen.h"

namespace frontend {

/// A line from (x1, y1) to (x2, y2), both ends included, clipped to the screen. The pen
/// ends at (x2, y2).
void draw_line(Screen& screen, int x1, int y1, int x2, int y2, int colour);

/// A line from the pen to (x, y) in the pen's colour.
void line_to(Screen& screen, int x, int y);

/// The vertical radius of a circle whose horizontal radius is `radius`, so that it looks
/// round on a 4:3 screen of the current mode's pixels (640 x 350: 0.729 of the radius).
double vertical_radius(const Screen& screen, int radius);

/// An outline circle around (cx, cy): `radius` pixels across, corrected vertically for the
/// pixel aspect. The pen ends at the centre.
void draw_circle(Screen& screen, int cx, int cy, int radius, int colour);

/// Runs a draw string. Commands (letters in either case, blanks and ";" between them):
///   U n, D n, L n, R n   line n pixels up, down, left, right (n omitted: 1)
///   E n, F n, G n, H n   line n pixels up-right, down-right, down-left, up-left
///   M x,y                line to (x, y); a sign before x makes both offsets from the pen
///   B before a command   the pen moves without drawing
///   N before a command   the pen comes back to where it was after the command
///   C n                  drawing colour n from now on
/// Anything else raises error 5; the commands before it have been drawn.
void draw(Screen& screen, std::string_view commands);

}  // namespace frontend
