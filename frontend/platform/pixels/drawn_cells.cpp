#include "frontend/platform/pixels/drawn_cells.h"

#include "frontend/console/cp437.h"
#include "frontend/platform/pixels/pc_glyphs.h"

namespace frontend {

namespace {

// The glyph drawn under a drawn cell's pixels; nullptr when its letter shows as text or it
// has none.
const GlyphRows* letter_glyph(const Cell& cell, Letters letters) {
  if (letters != Letters::kInPixels || !cell.drawn) return nullptr;
  return pc_glyph(cell.covered);
}

// The colour most of a cell's pixels not in its background have; the cell's text colour
// when all are background.
int drawing_colour(const Screen& screen, int row, int column) {
  const Cell& cell = screen.cell(row, column);
  const int cell_bg = screen.shown_colour(cell.bg);
  const TilePixels pixels = tile_pixels(screen, row, column);
  int counts[16] = {};
  for (int i = 0; i < kCellWidth * screen.cell_height(); ++i) ++counts[pixels[static_cast<size_t>(i)]];
  int best = -1;
  for (int c = 0; c < 16; ++c) {
    if (c != cell_bg && counts[c] > 0 && (best < 0 || counts[c] > counts[best])) best = c;
  }
  return best < 0 ? screen.shown_colour(cell.fg) : best;
}

}  // namespace

TilePixels tile_pixels(const Screen& screen, int row, int column, Letters letters) {
  TilePixels p{};
  const Cell& cell = screen.cell(row, column);
  const GlyphRows* glyph = screen.cell_height() == kTallestCell ? letter_glyph(cell, letters) : nullptr;
  const int cell_bg = screen.shown_colour(cell.bg);
  const int cell_fg = screen.shown_colour(cell.fg);
  const int h = screen.cell_height();
  const int top = (row - 1) * h;
  const int left = (column - 1) * kCellWidth;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      int colour = screen.shown_colour(screen.pixel(left + x, top + y));
      if (glyph != nullptr && colour == cell_bg && ((*glyph)[static_cast<size_t>(y)] & (0x80 >> x)) != 0)
        colour = cell_fg;
      p[static_cast<size_t>(y * kCellWidth + x)] = static_cast<uint8_t>(colour);
    }
  }
  return p;
}

CellLook cell_look(const Screen& screen, int row, int column, Letters letters) {
  const Cell& cell = screen.cell(row, column);
  const int cell_fg = screen.shown_colour(cell.fg);
  const int cell_bg = screen.shown_colour(cell.bg);
  if (!cell.drawn) return {false, cp437_to_unicode(cell.ch), cell_fg, cell_bg};
  const TilePixels pixels = tile_pixels(screen, row, column, letters);
  const int area = kCellWidth * screen.cell_height();
  int counts[16] = {};
  for (int i = 0; i < area; ++i) ++counts[pixels[static_cast<size_t>(i)]];
  const bool letter_in_pixels =
      screen.cell_height() == kTallestCell && letter_glyph(cell, letters) != nullptr;
  if (!letter_in_pixels && cell.covered != ' ' && cell.covered != 0 && counts[cell_bg] * 8 >= area * 7) {
    return {false, cp437_to_unicode(cell.covered), cell_fg, cell_bg};
  }
  int first = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[c] > counts[first]) first = c;
  }
  int second = first == 0 ? 1 : 0;
  for (int c = 0; c < 16; ++c) {
    if (c != first && counts[c] > counts[second]) second = c;
  }
  return {true, U' ', second, first};
}

std::u32string mark_text(Mark mark, MarkText text) {
  const bool letters = text == MarkText::kLetters;
  switch (mark) {
    case Mark::kCopyright: return letters ? U"(C)" : U"\u00A9";
    case Mark::kTradeMark: return letters ? U"TM" : U"\u2122";
    case Mark::kNone: break;
  }
  return U"";
}

std::optional<CellLook> mark_look(const Screen& screen, int row, int column, MarkText text) {
  const Cell& cell = screen.cell(row, column);
  const MarkPlace& place = screen.mark_place(row, column);
  if (!cell.drawn || place.mark == Mark::kNone) return std::nullopt;
  const int cell_fg = screen.shown_colour(cell.fg);
  const int cell_bg = screen.shown_colour(cell.bg);
  const std::u32string shown = mark_text(place.mark, text);
  const int at = place.column_offset + (static_cast<int>(shown.size()) - 1) / 2;
  if (place.row_offset == 0 && at >= 0 && at < static_cast<int>(shown.size()))
    return CellLook{false, shown[static_cast<size_t>(at)], drawing_colour(screen, row, column), cell_bg};
  const bool letter = cell.covered != ' ' && cell.covered != 0;
  return CellLook{false, letter ? cp437_to_unicode(cell.covered) : U' ', cell_fg, cell_bg};
}

TileMask foreground_mask(const Screen& screen, int row, int column, int bg) {
  const TilePixels pixels = tile_pixels(screen, row, column);
  TileMask mask;
  for (int i = 0; i < kCellWidth * screen.cell_height(); ++i) {
    if (pixels[static_cast<size_t>(i)] != bg) mask.set(static_cast<size_t>(i));
  }
  return mask;
}

char32_t quadrant_glyph(const TileMask& mask, int cell_height) {
  // Quadrant block elements by the quadrants they fill: bit 0 upper left, 1 upper right,
  // 2 lower left, 3 lower right.
  static constexpr char32_t kQuadrants[16] = {
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  const int half = cell_height / 2;
  int filled = 0;
  for (int y = 0; y < cell_height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (mask.test(static_cast<size_t>(y * kCellWidth + x)))
        filled |= 1 << ((y >= half ? 2 : 0) + (x >= 4 ? 1 : 0));
    }
  }
  return kQuadrants[filled];
}

char32_t pc_block_glyph(const TileMask& mask, int cell_height) {
  if (mask.none()) return U' ';
  struct Shape {
    char32_t ch;
    bool (*covers)(int x, int y, int half);
  };
  static constexpr Shape kShapes[] = {
      {U'\u2580', [](int, int y, int half) { return y < half; }},
      {U'\u2584', [](int, int y, int half) { return y >= half; }},
      {U'\u258C', [](int x, int, int) { return x < kCellWidth / 2; }},
      {U'\u2590', [](int x, int, int) { return x >= kCellWidth / 2; }},
      {U'\u2588', [](int, int, int) { return true; }},
  };
  const int half = cell_height / 2;
  char32_t best = U'\u2588';
  int best_misses = kCellWidth * kTallestCell + 1;
  for (const Shape& shape : kShapes) {
    int misses = 0;
    for (int y = 0; y < cell_height; ++y) {
      for (int x = 0; x < kCellWidth; ++x)
        misses += mask.test(static_cast<size_t>(y * kCellWidth + x)) != shape.covers(x, y, half);
    }
    if (misses < best_misses) {
      best = shape.ch;
      best_misses = misses;
    }
  }
  return best;
}

std::vector<ColumnRun> column_runs(const std::vector<int>& columns) {
  std::vector<ColumnRun> runs;
  for (int c : columns) {
    if (!runs.empty() && runs.back().last + 1 == c) {
      runs.back().last = c;
    } else {
      runs.push_back({c, c});
    }
  }
  return runs;
}

TileUpdate TileLedger::update_row(const Screen& screen, int row) {
  TileUpdate update;
  for (int column = 1; column <= kColumns; ++column) {
    Shown& shown = shown_[static_cast<size_t>((row - 1) * kColumns + column - 1)];
    const bool tile = cell_look(screen, row, column, letters_).tile;
    if (!tile) {
      if (shown.tile) {
        update.removed.push_back(column);
        shown.tile = false;
        --shown_count_;
      }
      continue;
    }
    const TilePixels pixels = tile_pixels(screen, row, column, letters_);
    if (shown.tile && shown.pixels == pixels) continue;
    if (!shown.tile) ++shown_count_;
    shown = {true, pixels};
    update.send.push_back(column);
  }
  return update;
}

void TileLedger::forget() {
  for (Shown& s : shown_) s.tile = false;
  shown_count_ = 0;
}

}  // namespace frontend
