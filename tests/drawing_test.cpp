// Lines, circles and draw strings on the pixel plane, checked pixel by pixel.
#include "frontend/console/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "frontend/console/errors.h"

using frontend::RunError;
using frontend::Screen;

namespace {

using Pixels = std::set<std::pair<int, int>>;

Screen ega() {
  Screen s;
  s.set_mode(9);
  return s;
}

// Every pixel that is not the background colour.
Pixels lit(const Screen& s) {
  Pixels p;
  for (int y = 0; y < s.pixel_height(); ++y) {
    for (int x = 0; x < frontend::kPixelWidth; ++x) {
      if (s.pixel(x, y) != s.background()) p.insert({x, y});
    }
  }
  return p;
}

TEST(DrawString, TrademarkSignPixelByPixel) {
  Screen s = ega();
  frontend::draw(s, "C15 BM544,110 R2 L1 D3 BM550,110 D3 U3 F3 E3 D3");
  const Pixels expected = {{544, 110}, {545, 110}, {546, 110}, {545, 111}, {545, 112}, {545, 113}, {550, 110},
                           {550, 111}, {550, 112}, {550, 113}, {551, 111}, {552, 112}, {553, 113}, {554, 112},
                           {555, 111}, {556, 110}, {556, 111}, {556, 112}, {556, 113}};
  EXPECT_EQ(lit(s), expected);
  EXPECT_EQ(s.pixel(545, 112), 15);
  EXPECT_EQ(s.pen().x, 556);
  EXPECT_EQ(s.pen().y, 113);
}

TEST(DrawString, PenAndColourKeptBetweenCalls) {
  Screen s = ega();
  frontend::draw(s, "BM10,10");
  frontend::draw(s, "R5");
  frontend::draw(s, "C4; d2");  // lower case and ";" between commands
  frontend::draw(s, "G");       // a move without a length goes one pixel
  EXPECT_EQ(s.pixel(10, 10), 15);
  EXPECT_EQ(s.pixel(15, 10), 4);  // a line includes its starting point
  EXPECT_EQ(s.pixel(15, 12), 4);
  EXPECT_EQ(s.pixel(14, 13), 4);
  EXPECT_EQ(s.pen().x, 14);
  EXPECT_EQ(s.pen().y, 13);
  EXPECT_EQ(lit(s).size(), 6u + 2u + 1u);
}

TEST(DrawString, MovesBlindComeBackAndRelative) {
  Screen s = ega();
  frontend::draw(s, "BM100,100 M+10,-5");  // a sign makes M relative to the pen
  EXPECT_EQ(s.pen().x, 110);
  EXPECT_EQ(s.pen().y, 95);
  EXPECT_EQ(s.pixel(100, 100), 15);
  EXPECT_EQ(s.pixel(110, 95), 15);
  frontend::draw(s, "NU4 BH2");  // N comes back; B leaves nothing
  EXPECT_EQ(s.pixel(110, 91), 15);
  EXPECT_EQ(s.pen().x, 108);
  EXPECT_EQ(s.pen().y, 93);
  EXPECT_EQ(s.pixel(109, 94), s.background());
  frontend::draw(s, "M0,0");
  EXPECT_EQ(s.pixel(0, 0), 15);
}

TEST(DrawString, DrawingOffTheScreenIsClipped) {
  Screen s = ega();
  frontend::draw(s, "BM635,5 R20 BM5,345 D20");
  EXPECT_EQ(s.pixel(639, 5), 15);
  EXPECT_EQ(s.pixel(5, 349), 15);
  EXPECT_EQ(s.pen().x, 5);
  EXPECT_EQ(s.pen().y, 365);
}

TEST(DrawString, BadCommandsRaiseError5) {
  for (const char* bad : {"X5", "M10", "M10,", "C16", "B", "R-", "U99999"}) {
    Screen s = ega();
    try {
      frontend::draw(s, bad);
      ADD_FAILURE() << bad;
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), 5) << bad;
    }
  }
  Screen text;  // code 0 has no pixels
  EXPECT_THROW(frontend::draw(text, "R1"), RunError);
  EXPECT_THROW(frontend::draw_circle(text, 5, 5, 2, 1), RunError);
}

TEST(Line, BothEndsAndEveryStep) {
  Screen s = ega();
  frontend::draw_line(s, 10, 10, 20, 14, 2);
  const Pixels p = lit(s);
  EXPECT_EQ(p.size(), 11u);  // one pixel per column along the longer axis
  EXPECT_TRUE(p.count({10, 10}) && p.count({20, 14}));
  for (const auto& [x, y] : p) {
    EXPECT_NEAR(y, 10 + (x - 10) * 0.4, 0.5) << x;
  }
  EXPECT_EQ(s.pen().x, 20);
  frontend::draw_line(s, 30, 30, 30, 30, 3);
  EXPECT_EQ(s.pixel(30, 30), 3);
}

TEST(Circle, LooksRoundOnTheEgaScreen) {
  Screen s = ega();
  frontend::draw_circle(s, 380, 217, 5, 15);
  const Pixels p = lit(s);
  // Five pixels across, about 3.6 down: the 640x350 pixels are 0.73 as wide as high.
  EXPECT_NEAR(frontend::vertical_radius(s, 100), 72.9, 0.1);
  EXPECT_TRUE(p.count({375, 217}) && p.count({385, 217}));
  EXPECT_TRUE(p.count({380, 213}) && p.count({380, 221}));
  int top = 999, bottom = 0, left = 999, right = 0;
  for (const auto& [x, y] : p) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    left = std::min(left, x);
    right = std::max(right, x);
    // Symmetric about the centre, and an outline: every pixel touches another.
    EXPECT_TRUE(p.count({760 - x, y}) && p.count({x, 434 - y})) << x << "," << y;
    bool touches = false;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) touches |= (dx || dy) && p.count({x + dx, y + dy});
    }
    EXPECT_TRUE(touches) << x << "," << y;
    const double rx = (x - 380) / 5.0;
    const double ry = (y - 217) / frontend::vertical_radius(s, 5);
    EXPECT_NEAR(std::sqrt(rx * rx + ry * ry), 1.0, 0.3) << x << "," << y;
  }
  EXPECT_EQ(right - left, 10);
  EXPECT_EQ(bottom - top, 8);
  EXPECT_EQ(s.pixel(380, 217), s.background());
}

TEST(Circle, CgaPixelsAreFlatter) {
  Screen s;
  s.set_mode(2);
  EXPECT_NEAR(frontend::vertical_radius(s, 12), 5.0, 0.01);
  frontend::draw_circle(s, 100, 100, 12, 1);
  EXPECT_EQ(s.pixel(100, 95), 1);
  EXPECT_EQ(s.pixel(100, 105), 1);
  EXPECT_EQ(s.pixel(88, 100), 1);
  EXPECT_EQ(s.pixel(100, 94), 0);
}

}  // namespace
