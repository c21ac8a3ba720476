#pragma once
// The cells of the screen model as a terminal shows them when drawings and text share the
// pixel plane: which cells stay characters and which go out as pixels (an image tile or a
// symbol), their two colours, and which tiles the terminal must be sent again. Pure: it
// reads the model and knows no terminal.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/console/screen.h"

namespace frontend {

inline constexpr int kCellWidth = 8;
inline constexpr int kTallestCell = 14;

/// One cell's look. A text cell shows `text` in fg on bg; a tile shows its pixels, or a
/// symbol in fg (the second most frequent colour) on bg (the most frequent).
struct CellLook {
  bool tile = false;
  char32_t text = U' ';
  int fg = 7;
  int bg = 0;
  bool operator==(const CellLook&) const = default;
};

/// How the letter of a drawn cell (the character the drawing began over) shows. Images can
/// show it in the cell's pixels under the drawing, in the PC font's glyph; characters cannot.
enum class Letters { kAsText, kInPixels };

/// A drawn cell is a tile unless it holds a character and the drawing left at least 7/8 of
/// its pixels in the cell's background colour: then the character still shows as text.
/// With letters in pixels, a character the PC glyphs hold makes a tile of both whatever
/// the drawing covers.
CellLook cell_look(const Screen& screen, int row, int column, Letters letters = Letters::kAsText);

/// The shown colours of a cell's pixels, row by row, 8 to a row (cell_height rows); with
/// letters in pixels, the letter's glyph in the cell's colour wherever the drawing left the
/// cell's background.
using TilePixels = std::array<uint8_t, kCellWidth * kTallestCell>;
TilePixels tile_pixels(const Screen& screen, int row, int column, Letters letters = Letters::kAsText);

/// How a mark shows where there are no pixels: as its Unicode character (© ™), or in
/// letters ("(C)", "TM") for a console font of the PC character set, which has neither.
enum class MarkText { kUnicode, kLetters };

/// The text a mark shows as.
std::u32string mark_text(Mark mark, MarkText text);

/// A drawn cell of a mark where there are no pixels: the mark's text goes on the row of its
/// centre, one character a cell, centred on the centre cell; the mark's other cells are
/// blank, except that a letter the drawing lies over stays. The text is in the drawing's
/// colour. Nothing for a cell that is no drawn cell of a mark.
std::optional<CellLook> mark_look(const Screen& screen, int row, int column, MarkText text);

/// The pixels not in the tile's background colour, 8 to a row.
using TileMask = std::bitset<kCellWidth * kTallestCell>;
TileMask foreground_mask(const Screen& screen, int row, int column, int bg);

/// The quadrant block character (the `blocks` look): each quarter holding any pixel not in
/// the background colour is filled, so thin lines stay visible.
char32_t quadrant_glyph(const TileMask& mask, int cell_height);

/// The half or full block (▀ ▄ ▌ ▐ █, the blocks of the PC character set) nearest to the
/// pattern, pixel by pixel; never a blank when any pixel is set, so thin lines stay visible.
char32_t pc_block_glyph(const TileMask& mask, int cell_height);

/// A run of neighbouring columns of one row, first to last inclusive.
struct ColumnRun {
  int first;
  int last;
  bool operator==(const ColumnRun&) const = default;
};

/// Groups ascending columns into runs of neighbours.
std::vector<ColumnRun> column_runs(const std::vector<int>& columns);

/// What a row's tiles need after a change.
struct TileUpdate {
  std::vector<int> send;     ///< tile cells new or with other pixels: their image is sent
  std::vector<int> removed;  ///< cells that were tiles and are text now
};

/// Remembers the pixels of every tile the terminal shows, to send only tiles that changed.
class TileLedger {
 public:
  explicit TileLedger(Letters letters = Letters::kAsText) : letters_(letters) {}
  /// Compares the row with what was shown and takes the row's state as shown.
  TileUpdate update_row(const Screen& screen, int row);
  /// The terminal lost its images (cleared, resized, handed over): every tile is new again.
  void forget();
  /// Whether any tile is shown.
  bool any_shown() const { return shown_count_ > 0; }

 private:
  struct Shown {
    bool tile = false;
    TilePixels pixels{};
  };
  Letters letters_;
  std::array<Shown, kRows * kColumns> shown_{};
  int shown_count_ = 0;
};

}  // namespace frontend
