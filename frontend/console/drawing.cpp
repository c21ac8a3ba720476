#include "frontend/console/drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "frontend/console/errors.h"

namespace frontend {

namespace {

void require_pixels(const Screen& screen) {
  if (!screen.has_pixels()) raise_error(err::kIllegalFunctionCall);
}

// Reads the commands of a draw string one by one.
class DrawParser {
 public:
  explicit DrawParser(std::string_view text) : text_(text) {}

  void skip_separators() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';' || text_[pos_] == '\t')) ++pos_;
  }
  bool at_end() {
    skip_separators();
    return pos_ >= text_.size();
  }
  char letter() {
    skip_separators();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool next_is_number() {
    skip_blanks();
    return pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                   text_[pos_] == '+' || text_[pos_] == '-');
  }
  /// An optional sign and digits; `had_sign` tells whether a sign was written.
  long number(bool* had_sign = nullptr) {
    skip_blanks();
    bool negative = false;
    bool sign = false;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      negative = text_[pos_] == '-';
      sign = true;
      ++pos_;
    }
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      raise_error(err::kIllegalFunctionCall);
    }
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      if (value > 32767) raise_error(err::kIllegalFunctionCall);
    }
    if (had_sign != nullptr) *had_sign = sign;
    return negative ? -value : value;
  }
  void expect_comma() {
    skip_blanks();
    if (pos_ >= text_.size() || text_[pos_] != ',') raise_error(err::kIllegalFunctionCall);
    ++pos_;
  }

 private:
  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

struct Step {
  int dx;
  int dy;
};

bool direction(char letter, Step& step) {
  switch (letter) {
    case 'U': step = {0, -1}; return true;
    case 'D': step = {0, 1}; return true;
    case 'L': step = {-1, 0}; return true;
    case 'R': step = {1, 0}; return true;
    case 'E': step = {1, -1}; return true;
    case 'F': step = {1, 1}; return true;
    case 'G': step = {-1, 1}; return true;
    case 'H': step = {-1, -1}; return true;
    default: return false;
  }
}

}  // namespace

void draw_line(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  require_pixels(screen);
  // Bresenham: one pixel per step along the longer axis.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    screen.set_pixel(x, y, colour);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  screen.pen().x = x2;
  screen.pen().y = y2;
}

void line_to(Screen& screen, int x, int y) {
  const Pen& pen = screen.pen();
  draw_line(screen, pen.x, pen.y, x, y, pen.colour);
}

double vertical_radius(const Screen& screen, int radius) {
  // The screen is 4 units wide for every 3 high, whatever its pixel counts.
  const double aspect = (4.0 / 3.0) * screen.pixel_height() / kPixelWidth;
  return radius * aspect;
}

void draw_circle(Screen& screen, int cx, int cy, int radius, int colour) {
  require_pixels(screen);
  const double rx = std::abs(radius);
  const double ry = vertical_radius(screen, std::abs(radius));
  if (rx == 0) {
    screen.set_pixel(cx, cy, colour);
  } else {
    // Scan across x and across y so that the outline has no gaps on either side.
    for (int dx = 0; dx <= static_cast<int>(rx); ++dx) {
      const double t = dx / rx;
      const int dy = static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, 1 - t * t))));
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) screen.set_pixel(cx + sx * dx, cy + sy * dy, colour);
      }
    }
    for (int dy = 0; dy <= static_cast<int>(ry); ++dy) {
      const double t = dy / ry;
      const int dx = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1 - t * t))));
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) screen.set_pixel(cx + sx * dx, cy + sy * dy, colour);
      }
    }
  }
  screen.pen().x = cx;
  screen.pen().y = cy;
}

void draw(Screen& screen, std::string_view commands) {
  require_pixels(screen);
  DrawParser parser(commands);
  while (!parser.at_end()) {
    bool blind = false;
    bool come_back = false;
    char letter = parser.letter();
    while (letter == 'B' || letter == 'N') {
      (letter == 'B' ? blind : come_back) = true;
      if (parser.at_end()) raise_error(err::kIllegalFunctionCall);
      letter = parser.letter();
    }
    Pen& pen = screen.pen();
    const Pen before = pen;
    int x = pen.x;
    int y = pen.y;
    Step step{};
    if (direction(letter, step)) {
      const long n = parser.next_is_number() ? parser.number() : 1;
      x = pen.x + static_cast<int>(step.dx * n);
      y = pen.y + static_cast<int>(step.dy * n);
    } else if (letter == 'M') {
      bool relative = false;
      const long mx = parser.number(&relative);
      parser.expect_comma();
      const long my = parser.number();
      x = static_cast<int>(relative ? pen.x + mx : mx);
      y = static_cast<int>(relative ? pen.y + my : my);
    } else if (letter == 'C') {
      const long colour = parser.number();
      if (colour < 0 || colour > 15) raise_error(err::kIllegalFunctionCall);
      pen.colour = static_cast<int>(colour);
      continue;
    } else {
      raise_error(err::kIllegalFunctionCall);
    }
    if (blind) {
      pen.x = x;
      pen.y = y;
    } else {
      line_to(screen, x, y);
    }
    if (come_back) {
      pen.x = before.x;
      pen.y = before.y;
    }
  }
}

}  // namespace frontend
