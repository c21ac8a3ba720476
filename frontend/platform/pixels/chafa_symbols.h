#pragma once
// The symbol that best draws a drawn cell's two-colour pattern, picked by libchafa.

#include <memory>
#include <unordered_map>

#include "frontend/platform/pixels/drawn_cells.h"

namespace frontend {

/// A symbol for a cell: `ch` drawn in the cell's foreground on its background, or the two
/// swapped when `inverted`.
struct Symbol {
  char32_t ch = U' ';
  bool inverted = false;
};

struct ChafaLibrary;

/// Picks symbols with chafa from a wide set (blocks, halves, quadrants, box and line
/// drawing, diagonals) or from ASCII alone. Remembers each pattern's answer.
class SymbolPicker {
 public:
  SymbolPicker(const ChafaLibrary& library, bool ascii_only);
  ~SymbolPicker();
  SymbolPicker(const SymbolPicker&) = delete;
  SymbolPicker& operator=(const SymbolPicker&) = delete;

  /// The symbol for the pixels set in `mask` (8 wide, cell_height high). Lines one pixel
  /// thin are thickened by one pixel first, so they survive chafa's 8x8 grid.
  Symbol pick(const TileMask& mask, int cell_height);

 private:
  struct Chafa;
  const ChafaLibrary& library_;
  std::unique_ptr<Chafa> chafa_;
  std::unordered_map<TileMask, Symbol> known_;
};

}  // namespace frontend
