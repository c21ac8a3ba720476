#pragma once
// Drawn cells on the real terminal in the chosen pixel mode. Text cells and symbols go
// out through curses; image tiles are written after curses has flushed the frame, over
// placeholder cells that curses keeps unchanged until the cell changes.

#include <memory>
#include <string>

#include "frontend/platform/pixels/chafa_symbols.h"
#include "frontend/platform/pixels/drawn_cells.h"
#include "frontend/platform/pixels/image_tiles.h"
#include "frontend/platform/pixels/pixel_detection.h"

namespace frontend {

/// What curses writes into one cell.
struct CellGlyph {
  char32_t ch = U' ';
  int fg = 7;
  int bg = 0;
  bool placeholder = false;  ///< an image covers the cell: written once, kept as it is
};

class PixelOutput {
 public:
  explicit PixelOutput(const PixelSetup& setup);

  bool images() const { return mode_ == PixelMode::kSixel || mode_ == PixelMode::kKitty; }
  /// How drawn cells' letters show: in the pixels of images, else as text.
  Letters letters() const { return images() ? Letters::kInPixels : Letters::kAsText; }
  /// Bytes that set the terminal up for images (once, after curses started).
  std::string start() const;
  /// Bytes that take every image away and undo `start` (before curses ends).
  std::string leave();

  /// Takes note of a row curses is about to draw: its changed tiles are queued.
  void row_drawn(const Screen& screen, int row);
  /// What curses writes into the cell; where drawn cells are no images, a mark's cells show
  /// its text (mark_look).
  CellGlyph glyph(const Screen& screen, int row, int column);
  /// Whether a sixel tile became text since the last `forget`: sixel terminals do not wipe
  /// such pixels reliably when text is written over them, so the screen is cleared and
  /// drawn anew.
  bool needs_clear() const { return wiped_; }
  /// The queued image bytes, ending with the cursor back at `row`, `column`, to be written
  /// after curses has flushed the frame; empty when nothing is queued.
  std::string take_images(int row, int column);
  /// The terminal was cleared (resize, handover, size message): every tile is sent again.
  void forget();
  /// The terminal's cell size in pixels, after a resize.
  void set_cell_size(int width, int height);

 private:
  /// Whether the row's drawn cells go out as image tiles (else as symbols).
  bool image_row(int row) const;
  /// The block character of a cell's pattern from the set the terminal has.
  char32_t block_glyph(const TileMask& mask, int cell_height) const;

  PixelMode mode_;
  int cell_width_;
  int cell_height_;
  Palette palette_;
  std::unique_ptr<SymbolPicker> symbols_;
  bool pc_characters_only_ = false;
  /// Marks go out as characters wherever the row's drawn cells are no images.
  MarkText mark_text_ = MarkText::kUnicode;
  TileLedger ledger_;
  std::string queued_;
  bool wiped_ = false;
};

/// The PC colours as the terminal's replies show its text colours; standard where it did
/// not say.
Palette terminal_palette(const TerminalReplies& replies);

/// The image mode actually used: sixel needs the cell size, else symbols are drawn.
PixelMode usable_mode(const PixelSetup& setup);

}  // namespace frontend
