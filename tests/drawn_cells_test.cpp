// Which drawn cells go out as pixels, their colours, and the bookkeeping that sends only
// the tiles that changed.
#include "frontend/platform/pixels/drawn_cells.h"

#include <gtest/gtest.h>

#include <vector>

using frontend::CellLook;
using frontend::ColumnRun;
using frontend::Screen;
using frontend::TileLedger;

namespace {

Screen ega() {
  Screen s;
  s.set_mode(9);
  s.set_colours(7, 1);
  s.clear();
  return s;
}

// Pixel origin of a cell under code 9 (8 x 14 pixels).
int px(int column) {
  return (column - 1) * 8;
}
int py(int row) {
  return (row - 1) * 14;
}

TEST(CellLook, TextCharactersDrawingsAndTheCoveredRule) {
  Screen s = ega();
  s.locate(2, 1);
  s.put_text("AB");
  s.set_pixel(px(1) + 3, py(2) + 3, 15);               // one pixel over 'A': the character still shows
  s.fill_box(px(2), py(2), px(2) + 7, py(2) + 3, 15);  // a quarter of 'B' covered: pixels
  s.fill_box(px(5), py(3), px(5) + 7, py(3) + 13, 4);  // a blank cell filled red
  s.set_pixel(px(7), py(3), 15);                       // one pixel on a blank cell

  EXPECT_EQ(frontend::cell_look(s, 2, 3), (CellLook{false, U' ', 7, 1}));  // never drawn
  EXPECT_EQ(frontend::cell_look(s, 2, 1), (CellLook{false, U'A', 7, 1}));
  EXPECT_EQ(frontend::cell_look(s, 2, 2), (CellLook{true, U' ', 15, 1}));
  // A filled cell: its only colour is the background; the foreground is another colour.
  const CellLook filled = frontend::cell_look(s, 3, 5);
  EXPECT_TRUE(filled.tile);
  EXPECT_EQ(filled.bg, 4);
  EXPECT_NE(filled.fg, 4);
  // With no character under it, even one pixel makes the cell a tile.
  EXPECT_EQ(frontend::cell_look(s, 3, 7), (CellLook{true, U' ', 15, 1}));
}

TEST(CellLook, QuadrantsFilledByAnyPixelNotInTheBackground) {
  Screen s = ega();
  s.set_pixel(px(1), py(1), 15);                            // upper left
  s.set_pixel(px(2) + 7, py(1) + 13, 15);                   // lower right
  s.fill_box(px(3), py(1) + 7, px(3) + 7, py(1) + 13, 15);  // lower half
  auto glyph = [&](int column) {
    const CellLook look = frontend::cell_look(s, 1, column);
    return frontend::quadrant_glyph(frontend::foreground_mask(s, 1, column, look.bg), 14);
  };
  EXPECT_EQ(glyph(1), U'\u2598');
  EXPECT_EQ(glyph(2), U'\u2597');
  EXPECT_EQ(glyph(3), U'\u2584');
}

TEST(ColumnRuns, NeighboursJoin) {
  EXPECT_EQ(frontend::column_runs({}), std::vector<ColumnRun>{});
  EXPECT_EQ(frontend::column_runs({1, 2, 3, 5, 7, 8}), (std::vector<ColumnRun>{{1, 3}, {5, 5}, {7, 8}}));
}

TEST(TileLedger, SendsNewAndChangedTilesOnly) {
  Screen s = ega();
  TileLedger ledger;
  s.fill_box(px(3), py(4), px(5) + 7, py(4) + 2, 15);
  EXPECT_EQ(ledger.update_row(s, 4).send, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(ledger.any_shown());
  // Nothing changed: nothing to send, also for a row without tiles.
  EXPECT_TRUE(ledger.update_row(s, 4).send.empty());
  EXPECT_TRUE(ledger.update_row(s, 5).send.empty());
  // One pixel more in column 4 only.
  s.set_pixel(px(4) + 2, py(4) + 9, 2);
  const frontend::TileUpdate update = ledger.update_row(s, 4);
  EXPECT_EQ(update.send, std::vector<int>{4});
  EXPECT_TRUE(update.removed.empty());
  // The same pixels in a different colour are a change too.
  s.fill_box(px(5), py(4), px(5) + 7, py(4) + 2, 14);
  EXPECT_EQ(ledger.update_row(s, 4).send, std::vector<int>{5});
}

TEST(TileLedger, ClearedTilesAreRemovedAndForgettingSendsAllAgain) {
  Screen s = ega();
  TileLedger ledger;
  s.fill_box(px(1), py(1), px(2) + 7, py(1) + 13, 15);
  ledger.update_row(s, 1);
  s.blank_cell(1, 2);  // a character written over column 2 ends its drawing
  frontend::TileUpdate update = ledger.update_row(s, 1);
  EXPECT_EQ(update.removed, std::vector<int>{2});
  EXPECT_TRUE(update.send.empty());
  ledger.forget();
  EXPECT_FALSE(ledger.any_shown());
  EXPECT_EQ(ledger.update_row(s, 1).send, std::vector<int>{1});
  s.clear();
  update = ledger.update_row(s, 1);
  EXPECT_EQ(update.removed, std::vector<int>{1});
  EXPECT_FALSE(ledger.any_shown());
}

}  // namespace
