#pragma once
// Glyphs of the PC's 8 x 14 text font, of our own drawing, for letters that a drawing lies
// over: such a cell goes out as an image holding both the letter and the drawing.

#include <array>
#include <cstdint>

namespace frontend {

/// The 14 rows of a glyph, the leftmost pixel in the highest bit.
using GlyphRows = std::array<uint8_t, 14>;

/// The glyph of a PC character; nullptr for a character the font does not hold (then the
/// cell is shown as before: its letter as text, or the drawing alone).
const GlyphRows* pc_glyph(uint8_t ch);

}  // namespace frontend
