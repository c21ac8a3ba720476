#include "frontend/platform/pixels/pixel_output.h"

#include "frontend/platform/pixels/chafa_library.h"

namespace frontend {

namespace {

int kitty_id(int row, int column) {
  return row * 100 + column;
}

std::string cursor_to(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// xterm's private mode 8452: after a sixel image the cursor stays to its right, so an image
// on the last row does not scroll the screen.
constexpr const char* kSixelCursorRight = "\033[?8452h";
constexpr const char* kSixelCursorBelow = "\033[?8452l";

// xterm scrolls the whole screen when a sixel image of more than one band of six pixel rows
// is placed on the last row, whatever its sixel modes. Under sixel the last row's drawn cells
// go out as symbols, so no image ever reaches the last row.
bool sixel_row(int row) {
  return row < kRows;
}

}  // namespace

Palette terminal_palette(const TerminalReplies& replies) {
  // The terminal's colour number of each PC colour, as the curses backend sets them.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  Palette palette = standard_palette();
  for (int c = 0; c < 16; ++c) {
    const int ansi = kAnsi[c & 7] + (c >= 8 ? 8 : 0);
    if (replies.colours_known & (1 << ansi))
      palette[static_cast<size_t>(c)] = replies.colours[static_cast<size_t>(ansi)];
  }
  return palette;
}

PixelMode usable_mode(const PixelSetup& setup) {
  const bool sized = setup.cell_width > 0 && setup.cell_height > 0;
  if (setup.choice.mode == PixelMode::kSixel && !sized) return PixelMode::kSymbols;
  if (setup.choice.mode == PixelMode::kAuto) return PixelMode::kSymbols;
  return setup.choice.mode;
}

PixelOutput::PixelOutput(const PixelSetup& setup)
    : mode_(usable_mode(setup)),
      cell_width_(setup.cell_width),
      cell_height_(setup.cell_height),
      palette_(terminal_palette(setup.replies)),
      ledger_(images() ? Letters::kInPixels : Letters::kAsText) {
  pc_characters_only_ = setup.choice.pc_characters_only;
  mark_text_ = pc_characters_only_ ? MarkText::kLetters : MarkText::kUnicode;
}

bool PixelOutput::image_row(int row) const {
  if (mode_ == PixelMode::kKitty) return true;
  return mode_ == PixelMode::kSixel && sixel_row(row);
}

char32_t PixelOutput::block_glyph(const TileMask& mask, int cell_height) const {
  return pc_characters_only_ ? pc_block_glyph(mask, cell_height) : quadrant_glyph(mask, cell_height);
}

std::string PixelOutput::start() const {
  return mode_ == PixelMode::kSixel ? kSixelCursorRight : "";
}

std::string PixelOutput::leave() {
  queued_.clear();
  wiped_ = false;
  ledger_.forget();
  if (mode_ == PixelMode::kKitty) return kitty_delete_all();
  if (mode_ == PixelMode::kSixel) return kSixelCursorBelow;
  return "";
}

void PixelOutput::row_drawn(const Screen& screen, int row) {
  if (!image_row(row)) return;
  const TileUpdate update = ledger_.update_row(screen, row);
  if (mode_ == PixelMode::kKitty) {
    for (int column : update.removed) queued_ += kitty_delete(kitty_id(row, column));
    for (int column : update.send) {
      queued_ += kitty_delete(kitty_id(row, column)) + cursor_to(row, column);
      const ColourImage image =
          run_image(screen, row, {column, column}, kCellWidth, screen.cell_height(), letters());
      queued_ += kitty_image(image, palette_, kitty_id(row, column));
    }
    return;
  }
  if (!update.removed.empty()) wiped_ = true;
  for (const ColumnRun& run : column_runs(update.send)) {
    queued_ += cursor_to(row, run.first) +
               sixel_image(run_image(screen, row, run, cell_width_, cell_height_, letters()), palette_);
  }
}

CellGlyph PixelOutput::glyph(const Screen& screen, int row, int column) {
  if (!image_row(row)) {
    if (const std::optional<CellLook> mark = mark_look(screen, row, column, mark_text_))
      return {mark->text, mark->fg, mark->bg, false};
  }
  const CellLook look =
      cell_look(screen, row, column, image_row(row) ? Letters::kInPixels : Letters::kAsText);
  if (!look.tile) return {look.text, look.fg, look.bg, false};
  if (image_row(row)) return {U' ', look.fg, look.bg, true};
  const TileMask mask = foreground_mask(screen, row, column, look.bg);
  if (mode_ == PixelMode::kBlocks) return {block_glyph(mask, screen.cell_height()), look.fg, look.bg, false};
  // Made at the first drawn cell: a screen of text alone never loads chafa. Without the
  // library the quadrant rule draws the cell.
  if (!symbols_ && chafa_library() != nullptr)
    symbols_ = std::make_unique<SymbolPicker>(*chafa_library(), pc_characters_only_);
  if (!symbols_) return {block_glyph(mask, screen.cell_height()), look.fg, look.bg, false};
  const Symbol symbol = symbols_->pick(mask, screen.cell_height());
  // No drawing may vanish: where chafa finds a blank closest, the quadrant rule draws it.
  if (symbol.ch == U' ' && !symbol.inverted && mask.any() && !pc_characters_only_) {
    return {block_glyph(mask, screen.cell_height()), look.fg, look.bg, false};
  }
  if (symbol.inverted) return {symbol.ch, look.bg, look.fg, false};
  return {symbol.ch, look.fg, look.bg, false};
}

std::string PixelOutput::take_images(int row, int column) {
  if (queued_.empty()) return "";
  std::string out = std::move(queued_);
  queued_.clear();
  return out + cursor_to(row, column);
}

void PixelOutput::forget() {
  if (!images()) return;
  ledger_.forget();
  wiped_ = false;
  queued_ = mode_ == PixelMode::kKitty ? kitty_delete_all() : "";
}

void PixelOutput::set_cell_size(int width, int height) {
  if (width > 0 && height > 0) {
    cell_width_ = width;
    cell_height_ = height;
  }
}

}  // namespace frontend
