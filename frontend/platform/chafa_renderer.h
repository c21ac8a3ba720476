#pragma once
// Drawn cells through libchafa: the symbol that best draws a cell's two-colour pattern,
// and the terminal bytes of pixel-exact image tiles (sixel through chafa, kitty graphics
// written here).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/platform/drawn_cells.h"

namespace frontend {

/// A symbol for a cell: `ch` drawn in the cell's foreground on its background, or the two
/// swapped when `inverted`.
struct Symbol {
  char32_t ch = U' ';
  bool inverted = false;
};

/// Picks symbols with chafa from a wide set (blocks, quadrants, sextants, wedges, box and
/// line drawing) or from ASCII alone. Remembers each pattern's answer.
class SymbolPicker {
 public:
  explicit SymbolPicker(bool ascii_only);
  ~SymbolPicker();
  SymbolPicker(const SymbolPicker&) = delete;
  SymbolPicker& operator=(const SymbolPicker&) = delete;

  /// The symbol for the pixels set in `mask` (8 wide, cell_height high). Lines one pixel
  /// thin are thickened by one pixel first, so they survive chafa's 8x8 grid.
  Symbol pick(const TileMask& mask, int cell_height);

 private:
  struct Chafa;
  std::unique_ptr<Chafa> chafa_;
  std::unordered_map<TileMask, Symbol> known_;
};

/// The 24-bit colour the terminal images use for PC colour 0-15.
uint32_t pc_colour_rgb(int colour);

/// RGB bytes of the tiles of `run` (one row of `screen`), scaled from 8 x cell_height to
/// cells of `cell_width` x `cell_height_px` pixels by taking the nearest pixel.
std::vector<uint8_t> run_rgb(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height_px);

/// Sixel bytes of the tiles of `run`, for a terminal whose cells are `cell_width` x
/// `cell_height_px` pixels; to be written with the cursor at the run's first cell.
std::string sixel_tiles(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height_px);

/// Kitty graphics bytes that place one cell's tile as image `id` at the cursor, scaled by
/// the terminal to the cell, without moving the cursor or asking for an answer.
std::string kitty_tile(const Screen& screen, int row, int column, int id);
/// Kitty graphics bytes that delete image `id` and its placement.
std::string kitty_delete(int id);
/// Kitty graphics bytes that delete every image.
std::string kitty_delete_all();

}  // namespace frontend
