// The drawn screens (logo, welcome, menu frame) as each graphics mode sends them to the
// terminal: the characters curses writes and the image bytes written after it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frontend/dialogues/main_menu.h"
#include "frontend/dialogues/title_screens.h"
#include "frontend/platform/pixels/image_tiles.h"
#include "frontend/platform/pixels/pc_glyphs.h"
#include "frontend/platform/pixels/pixel_choice.h"
#include "frontend/platform/pixels/pixel_output.h"
#include "harness.h"

using frontend::PixelMode;
using frontend::PixelOutput;
using frontend::PixelSetup;
using frontend::Screen;
using testing_support::Harness;

namespace {

void set_up(Harness& h) {
  h.screen().set_mode(9);
  h.screen().clear();
  h.screen().set_colours(7, 1);
}

// A drawn screen as it stands when it waits for its key.
struct DrawnScreen {
  const char* name;
  void (*draw)(Harness&);
};

const DrawnScreen kDrawnScreens[] = {
    {"logo", [](Harness& h) { h.run(frontend::run_logo_screen); }},
    {"welcome", [](Harness& h) { h.run(frontend::show_welcome_screen); }},
    {"menu frame", [](Harness& h) { frontend::draw_menu_frame(h.screen()); }},
};

PixelSetup setup_of(PixelMode mode, int cell_width = 8, int cell_height = 14) {
  PixelSetup setup;
  setup.choice = {mode, false};
  setup.cell_width = cell_width;
  setup.cell_height = cell_height;
  return setup;
}

// Everything one present of the whole screen sends: the cells as curses writes them and
// the image bytes written after curses' flush.
struct Sent {
  std::vector<std::vector<frontend::CellGlyph>> cells;
  std::string images;
  std::u32string row_text(int row) const {
    std::u32string text;
    for (const frontend::CellGlyph& g : cells[static_cast<size_t>(row - 1)]) text += g.ch;
    return text;
  }
};

Sent present(const Screen& screen, const PixelSetup& setup) {
  PixelOutput output(setup);
  Sent sent;
  for (int row = 1; row <= frontend::kRows; ++row) {
    output.row_drawn(screen, row);
    sent.cells.emplace_back();
    for (int column = 1; column <= frontend::kColumns; ++column)
      sent.cells.back().push_back(output.glyph(screen, row, column));
  }
  sent.images = output.take_images(1, 1);
  return sent;
}

// The rows at which sixel images are placed: each image follows the cursor move to its cell.
std::vector<int> sixel_rows(const std::string& bytes) {
  std::vector<int> rows;
  static const std::regex kPlaced("\033\\[(\\d+);(\\d+)H\033P");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), kPlaced); it != std::sregex_iterator();
       ++it)
    rows.push_back(std::stoi((*it)[1].str()));
  return rows;
}

TEST(DrawnScreens, SixelImagesNeverReachTheLastRow) {
  // xterm scrolls the screen for such an image: the logo screen's frame reaches row 25.
  Harness h;
  set_up(h);
  h.run(frontend::run_logo_screen);
  ASSERT_TRUE(h.screen().cell(25, 40).drawn) << "the logo's frame reaches the last row";
  for (auto [width, height] : {std::pair{6, 13}, {8, 14}, {10, 20}}) {
    const Sent sent = present(h.screen(), setup_of(PixelMode::kSixel, width, height));
    const std::vector<int> rows = sixel_rows(sent.images);
    ASSERT_FALSE(rows.empty());
    for (int row : rows) EXPECT_LT(row, frontend::kRows) << width << "x" << height;
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), 24) != rows.end()) << "row 24 still goes out as images";
    for (int column = 1; column <= frontend::kColumns; ++column) {
      const frontend::CellGlyph& g = sent.cells[24][static_cast<size_t>(column - 1)];
      EXPECT_FALSE(g.placeholder) << column;
    }
    // The face of the frame on row 25 is cyan, shown as a cyan cell.
    const frontend::CellGlyph& face = sent.cells[24][39];
    EXPECT_TRUE((face.bg == 3 && face.ch == U' ') || (face.fg == 3 && face.ch == U'\u2588'));
    EXPECT_TRUE(sent.cells[23][39].placeholder);
  }
  // Kitty graphics place row 25's tiles as images: that terminal does not scroll for them.
  const Sent kitty = present(h.screen(), setup_of(PixelMode::kKitty));
  EXPECT_TRUE(kitty.cells[24][39].placeholder);
}

TEST(DrawnScreens, WelcomeTrademarkCellsHoldItsPixelsAndTheLettersInImages) {
  // The sign's foot lies over "re" of "Software" on row 14: both show in the image tiles.
  Harness h;
  set_up(h);
  h.run(frontend::show_welcome_screen);
  const Screen& s = h.screen();
  for (PixelMode mode : {PixelMode::kSixel, PixelMode::kKitty}) {
    const Sent sent = present(s, setup_of(mode));
    for (int column : {56, 57})
      EXPECT_TRUE(sent.cells[13][static_cast<size_t>(column - 1)].placeholder) << column;
    EXPECT_FALSE(sent.cells[13][54].placeholder) << "letters without a drawing stay text";
    EXPECT_EQ(sent.cells[13][54].ch, U'a');
  }
  for (int column : {56, 57}) {
    const frontend::ColourImage tile =
        frontend::run_image(s, 14, {column, column}, 8, 14, frontend::Letters::kInPixels);
    const frontend::GlyphRows& glyph = *frontend::pc_glyph(s.cell(14, column).covered);
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int drawn = s.pixel((column - 1) * 8 + x, 13 * 14 + y);
        const bool letter = (glyph[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
        const int expected = drawn != 1 ? drawn : letter ? 15 : 1;
        EXPECT_EQ(tile.pixels[static_cast<size_t>(y * 8 + x)], expected) << column << ": " << x << "," << y;
      }
    }
  }
  int mark_pixels = 0;
  for (int x = 440; x < 456; ++x) mark_pixels += s.pixel(x, 182) == 15;
  EXPECT_GT(mark_pixels, 0) << "the sign reaches row 14";
  // Symbols keep the letters as text there.
  const Sent symbols = present(s, setup_of(PixelMode::kSymbols));
  EXPECT_EQ(symbols.row_text(14).substr(55, 2), U"re");
}

bool single_quadrant(char32_t c) {
  return c == U'\u2596' || c == U'\u2597' || c == U'\u2598' || c == U'\u259D';
}

TEST(DrawnScreens, NoCombsOfQuadrantCornersInSymbols) {
  for (const DrawnScreen& drawn : kDrawnScreens) {
    Harness h;
    set_up(h);
    drawn.draw(h);
    const Sent sent = present(h.screen(), setup_of(PixelMode::kSymbols));
    for (int row = 1; row <= frontend::kRows; ++row) {
      const std::u32string text = sent.row_text(row);
      for (size_t i = 0; i + 2 < text.size(); ++i) {
        const bool comb = single_quadrant(text[i]) && text[i + 1] == text[i] && text[i + 2] == text[i];
        EXPECT_FALSE(comb) << drawn.name << ": row " << row << ", column " << i + 1;
      }
    }
  }
}

TEST(DrawnScreens, LinuxConsoleFramesAreHalfAndFullBlocks) {
  const frontend::TerminalFacts console{"linux", false, false, false};
  PixelSetup setup;
  setup.choice = frontend::choose_pixel_mode(PixelMode::kAuto, console, std::nullopt);
  ASSERT_EQ(setup.choice.mode, PixelMode::kBlocks);
  for (const DrawnScreen& drawn : kDrawnScreens) {
    Harness h;
    set_up(h);
    drawn.draw(h);
    const Sent sent = present(h.screen(), setup);
    int blocks = 0;
    for (int row = 1; row <= frontend::kRows; ++row) {
      for (int column = 1; column <= frontend::kColumns; ++column) {
        const char32_t c = sent.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)].ch;
        if (!frontend::cell_look(h.screen(), row, column).tile) continue;  // letters stay letters
        // The marks' cells are letters there (MarksAreCharactersWhereTerminalsShowNoPixels).
        if (h.screen().mark_place(row, column).mark != frontend::Mark::kNone) continue;
        const bool pc_block = c == U' ' || c == U'\u2580' || c == U'\u2584' || c == U'\u258C' ||
                              c == U'\u2590' || c == U'\u2588';
        EXPECT_TRUE(pc_block) << drawn.name << ": " << row << "," << column << " U+" << std::hex
                              << static_cast<unsigned>(c);
        blocks += c != U' ';
      }
    }
    EXPECT_GT(blocks, 0) << drawn.name;
  }
}

// The cells from `first` to `last` of a row as curses writes them.
std::u32string cells_text(const Sent& sent, int row, int first, int last) {
  return sent.row_text(row).substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

TEST(DrawnScreens, MarksAreCharactersWhereTerminalsShowNoPixels) {
  // The trade marks and the circled c went out as blobs of symbols; they are characters
  // now, and letters on the Linux console, whose PC font has neither.
  struct Case {
    PixelMode mode;
    bool pc_characters_only;
    std::u32string logo_mark, trademark, rights;
  };
  const Case cases[] = {
      {PixelMode::kSymbols, false, U"\u2122 ", U"    PROGRAM v.2.5  \u2122 ", U"Copyright \u00A9 1989-91 by"},
      {PixelMode::kBlocks, false, U"\u2122 ", U"    PROGRAM v.2.5  \u2122 ", U"Copyright \u00A9 1989-91 by"},
      {PixelMode::kSymbols, true, U"TM", U"    PROGRAM v.2.5  TM", U"Copyright(C)1989-91 by"},
      {PixelMode::kBlocks, true, U"TM", U"    PROGRAM v.2.5  TM", U"Copyright(C)1989-91 by"},
  };
  Harness logo;
  set_up(logo);
  logo.run(frontend::run_logo_screen);
  Harness welcome;
  set_up(welcome);
  welcome.run(frontend::show_welcome_screen);
  for (const Case& c : cases) {
    PixelSetup setup = setup_of(c.mode);
    setup.choice.pc_characters_only = c.pc_characters_only;
    const Sent on_logo = present(logo.screen(), setup);
    EXPECT_EQ(cells_text(on_logo, 8, 69, 70), c.logo_mark) << c.pc_characters_only;
    EXPECT_EQ(cells_text(on_logo, 9, 56, 70), U"TIRSO Software ");
    const Sent on_welcome = present(welcome.screen(), setup);
    EXPECT_EQ(cells_text(on_welcome, 13, 38, 58), c.trademark);
    EXPECT_EQ(cells_text(on_welcome, 14, 38, 58), U"   by TIRSO Software ") << "letters under the mark stay";
    EXPECT_EQ(cells_text(on_welcome, 16, 38, 59), c.rights);
    // The marks in the colour they are drawn in, on the cell's background.
    const frontend::CellGlyph& sign = on_welcome.cells[15][47];
    EXPECT_EQ(sign.fg, 15);
    EXPECT_EQ(sign.bg, welcome.screen().shown_colour(welcome.screen().cell(16, 48).bg));
  }
  // Images keep the marks' pixels.
  for (PixelMode mode : {PixelMode::kSixel, PixelMode::kKitty}) {
    const Sent sent = present(welcome.screen(), setup_of(mode));
    for (auto [row, column] : {std::pair{13, 57}, {16, 48}})
      EXPECT_TRUE(sent.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)].placeholder);
  }
}

TEST(DrawnScreens, MarkNotesCoverEveryPixelOfTheMarks) {
  // Each mark's cells as noted hold all the pixels the mark's drawing set: a note that
  // missed a cell would leave a blob beside the character.
  struct Drawn {
    void (*draw)(Harness&);
    int left, top, right, bottom;  // a box round the mark, wider than its drawing
  };
  const Drawn marks[] = {
      {[](Harness& h) { h.run(frontend::run_logo_screen); }, 536, 100, 570, 118},
      {[](Harness& h) { h.run(frontend::show_welcome_screen); }, 440, 176, 470, 187},
      {[](Harness& h) { h.run(frontend::show_welcome_screen); }, 368, 206, 392, 228},
  };
  for (const Drawn& m : marks) {
    Harness h;
    set_up(h);
    m.draw(h);
    const Screen& s = h.screen();
    int marked = 0;
    for (int y = m.top; y <= m.bottom; ++y) {
      for (int x = m.left; x <= m.right; ++x) {
        const int row = y / 14 + 1;
        const int column = x / 8 + 1;
        if (s.pixel(x, y) != 15 || !s.cell(row, column).drawn) continue;
        ++marked;
        EXPECT_NE(s.mark_place(row, column).mark, frontend::Mark::kNone) << x << "," << y;
      }
    }
    EXPECT_GT(marked, 8) << m.left;
  }
}

}  // namespace
