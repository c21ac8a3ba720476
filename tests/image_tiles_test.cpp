// Image tiles: the pixels of drawn cells scaled to the terminal's cell, encoded as sixel
// images (decoded again here and compared pixel by pixel) and kitty graphics; the symbols
// chafa picks where no image can be shown.
#include "frontend/platform/pixels/image_tiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/platform/pixels/chafa_library.h"
#include "frontend/platform/pixels/chafa_symbols.h"

using frontend::ColourImage;
using frontend::Screen;

namespace {

constexpr int kUnset = -1;

// Decodes the sixel bytes this program writes: colour definitions, runs, '$' and '-'.
// Returns the register of every pixel (kUnset where none was drawn) and the palette.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  std::map<int, std::string> registers;  // "r;g;b" in percent
};

Decoded decode_sixel(const std::string& s) {
  Decoded d;
  size_t i = s.find('q') + 1;
  EXPECT_EQ(s.substr(0, i), "\033P0;1;0q");  // unset pixels stay as they are
  EXPECT_EQ(s[i], '"');
  int a = 0, b = 0;
  EXPECT_EQ(std::sscanf(s.c_str() + i, "\"1;1;%d;%d", &d.width, &d.height), 2);
  d.pixels.assign(static_cast<size_t>(d.width * d.height), kUnset);
  i = s.find('#', i);
  int colour = 0, x = 0, top = 0;
  while (i < s.size() && s[i] != '\033') {
    const char c = s[i];
    if (c == '#') {
      int n = 0;
      ++i;
      while (std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
      if (s[i] == ';') {  // a definition: ;2;r;g;b
        const size_t end = s.find_first_of("#$-\033", i);
        d.registers[n] = s.substr(i + 3, end - i - 3);
        i = end;
      } else {
        colour = n;
      }
      continue;
    }
    int count = 1;
    if (c == '!') {
      count = 0;
      ++i;
      while (std::isdigit(static_cast<unsigned char>(s[i]))) count = count * 10 + (s[i++] - '0');
    } else if (c == '$') {
      x = 0, ++i;
      continue;
    } else if (c == '-') {
      x = 0, top += 6, ++i;
      continue;
    }
    const int bits = s[i++] - '?';
    for (int k = 0; k < count; ++k, ++x) {
      for (int dy = 0; dy < 6; ++dy) {
        if (!(bits & (1 << dy))) continue;
        EXPECT_LT(top + dy, d.height) << "a sixel below the image";
        EXPECT_LT(x, d.width);
        if (top + dy < d.height && x < d.width)
          d.pixels[static_cast<size_t>((top + dy) * d.width + x)] = colour;
      }
    }
  }
  (void)a, (void)b;
  return d;
}

ColourImage pattern(int width, int height) {
  ColourImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<uint8_t>((x * 3 + y * 5 + x * y) % 16));
  }
  return image;
}

TEST(SixelImage, DecodesToTheSamePixels) {
  // Heights on and off the six-row bands, widths with long runs and single pixels.
  for (auto [w, h] : {std::pair{8, 14}, {24, 17}, {7, 6}, {16, 1}}) {
    const ColourImage image = pattern(w, h);
    const Decoded d = decode_sixel(frontend::sixel_image(image, frontend::standard_palette()));
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    for (size_t p = 0; p < image.pixels.size(); ++p) ASSERT_EQ(d.pixels[p], image.pixels[p]) << w << "x" << h;
  }
}

TEST(SixelImage, RegistersOnlyForColoursUsedInTheGivenPalette) {
  ColourImage image{40, 6, std::vector<uint8_t>(240, 1)};
  image.pixels[3] = 15;
  frontend::Palette palette = frontend::standard_palette();
  palette[1] = 0x0000EE;
  const std::string bytes = frontend::sixel_image(image, palette);
  const Decoded d = decode_sixel(bytes);
  EXPECT_EQ(d.registers, (std::map<int, std::string>{{1, "0;0;93"}, {15, "100;100;100"}}));
  EXPECT_NE(bytes.find("#1~~~}!36~"), std::string::npos) << "long runs are counted";
}

TEST(RunImage, ScalesCellsByTheNearestPixel) {
  Screen s;
  s.set_mode(9);
  s.set_pixel(8 + 7, 14, 12);  // column 2, row 2: its top right pixel
  // Cells of 16 x 28 pixels: each pixel becomes a 2 x 2 square.
  const ColourImage big = frontend::run_image(s, 2, {2, 3}, 16, 28);
  ASSERT_EQ(big.width, 32);
  ASSERT_EQ(big.height, 28);
  for (int y = 0; y < 2; ++y) {
    for (int x = 14; x < 16; ++x) EXPECT_EQ(big.pixels[static_cast<size_t>(y * 32 + x)], 12);
  }
  EXPECT_EQ(big.pixels[13], 0);
  EXPECT_EQ(big.pixels[2 * 32 + 15], 0);
  EXPECT_EQ(big.pixels[16], 0);  // the next cell starts with its own first pixel
  // Cells of 6 x 13 take 6 of the 8 columns: pixel 6 lands at the cell's right edge.
  s.set_pixel(8 + 6, 14, 10);
  const ColourImage small = frontend::run_image(s, 2, {2, 2}, 6, 13);
  EXPECT_EQ(small.pixels[5], 10);
}

TEST(KittyImage, OneCellPlacedWithoutMovingTheCursorOrAnswering) {
  const ColourImage image{8, 14, std::vector<uint8_t>(112, 4)};
  const std::string bytes = frontend::kitty_image(image, frontend::standard_palette(), 305);
  EXPECT_TRUE(bytes.starts_with("\033_Ga=T,f=24,s=8,v=14,c=1,r=1,C=1,q=2,i=305,m=0;"));
  EXPECT_TRUE(bytes.ends_with("\033\\"));
  // 336 RGB bytes as base64: one chunk of 448 characters, red 0xAA0000 repeating.
  EXPECT_NE(bytes.find("qgAAqgAA"), std::string::npos);
  // A bigger image goes in chunks of 4096 characters, each but the last marked m=1.
  const ColourImage wide{80, 14, std::vector<uint8_t>(80 * 14, 4)};
  const std::string chunked = frontend::kitty_image(wide, frontend::standard_palette(), 1);
  EXPECT_NE(chunked.find("m=1;"), std::string::npos);
  EXPECT_NE(chunked.find("\033\\\033_Gm=0;"), std::string::npos);
}

frontend::TileMask mask_of(const char* rows[14]) {
  frontend::TileMask m;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (rows[y][x] == '#') m.set(static_cast<size_t>(y * 8 + x));
    }
  }
  return m;
}

TEST(SymbolPicker, ThinLinesStayAndFillsInvert) {
  const char* empty[14] = {"........", "........", "........", "........", "........",
                           "........", "........", "........", "........", "........",
                           "........", "........", "........", "........"};
  const char* hline[14] = {"........", "........", "........", "........", "........",
                           "........", "........", "########", "........", "........",
                           "........", "........", "........", "........"};
  const char* vline[14] = {"...#....", "...#....", "...#....", "...#....", "...#....",
                           "...#....", "...#....", "...#....", "...#....", "...#....",
                           "...#....", "...#....", "...#....", "...#...."};
  frontend::TileMask full;
  full.set();
  const frontend::ChafaLibrary* chafa = frontend::chafa_library();
  ASSERT_NE(chafa, nullptr) << "libchafa could not be loaded";
  frontend::SymbolPicker wide(*chafa, false);
  EXPECT_EQ(wide.pick(mask_of(empty), 14).ch, U' ');
  const frontend::Symbol h = wide.pick(mask_of(hline), 14);
  EXPECT_NE(h.ch, U' ') << "a one-pixel line must not vanish";
  EXPECT_GE(h.ch, 0x2500u);
  const frontend::Symbol v = wide.pick(mask_of(vline), 14);
  EXPECT_NE(v.ch, U' ');
  EXPECT_NE(v.ch, h.ch);
  // A full cell: a space in swapped colours, or the full block.
  const frontend::Symbol f = wide.pick(full, 14);
  EXPECT_TRUE((f.ch == U' ' && f.inverted) || (f.ch == U'\u2588' && !f.inverted));

  frontend::SymbolPicker ascii(*chafa, true);
  for (const frontend::TileMask& m : {mask_of(hline), mask_of(vline), full}) {
    const char32_t c = ascii.pick(m, 14).ch;
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<unsigned>(c);
  }
  EXPECT_NE(ascii.pick(mask_of(vline), 14).ch, U' ');
}

}  // namespace
