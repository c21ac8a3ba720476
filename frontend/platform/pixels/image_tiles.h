#pragma once
// The terminal bytes of image tiles: the pixels of drawn cells as sixel images or kitty
// graphics in the terminal's own colours. Each cell's 8 x cell_height pixels are scaled to
// the terminal's cell by taking the nearest pixel: exact on cells as large or larger, some
// rows or columns left out on smaller ones.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/platform/pixels/drawn_cells.h"

namespace frontend {

/// 24-bit colours of the 16 PC colours, as the terminal shows its text colours.
using Palette = std::array<uint32_t, 16>;
/// The standard PC colours.
Palette standard_palette();

/// An image of PC colours (0-15), row by row.
struct ColourImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

/// The tiles of `run` (one row of `screen`) scaled to cells of `cell_width` x `cell_height`.
ColourImage run_image(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height,
                      Letters letters = Letters::kAsText);

/// A sixel image of `image` in `palette`, exactly its size: colour registers only for the
/// colours used, numbered by PC colour (0-15, which every sixel terminal has); rows past the
/// image in its last band of six are left as they are.
std::string sixel_image(const ColourImage& image, const Palette& palette);

/// Kitty graphics bytes that place `image` as image `id` at the cursor over one cell,
/// without moving the cursor or asking for an answer.
std::string kitty_image(const ColourImage& image, const Palette& palette, int id);
/// Kitty graphics bytes that delete image `id` and its placement.
std::string kitty_delete(int id);
/// Kitty graphics bytes that delete every image.
std::string kitty_delete_all();

}  // namespace frontend
