#include "frontend/console/screen.h"

#include <algorithm>
#include <cstdio>

#include "frontend/console/errors.h"

namespace frontend {

Screen::Screen() {
  clear();
}

void Screen::set_mode(int code) {
  if (code != 0 && code != 2 && code != 9) raise_error(err::kIllegalFunctionCall);
  if (code != mode_) {
    mode_ = code;
    pixels_.assign(static_cast<size_t>(kPixelWidth * pixel_height()), 0);
    if (has_pixels()) bg_ = 0;
    pen_.x = kPixelWidth / 2;
    pen_.y = pixel_height() / 2;
    clear();
  }
  if (mode_ == 9) fg_ = 15;
  if (mode_ == 2) fg_ = 1;
  if (has_pixels()) pen_.colour = fg_;
  mark_all_changed();
}

int Screen::shown_colour(int colour) const {
  if (mode_ == 2) return colour == 0 ? 0 : 15;
  return colour & 15;
}

void Screen::set_colours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void Screen::clear() {
  for (Cell& c : cells_) c = Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_), false};
  marks_.fill({});
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(bg_));
  row_ = 1;
  column_ = 1;
  mark_all_changed();
}

void Screen::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    raise_error(err::kIllegalFunctionCall);
  }
  row_ = row;
  column_ = column;
}

Cell& Screen::at(int row, int column) {
  return cells_[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
}

const Cell& Screen::cell(int row, int column) const {
  return cells_[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
}

void Screen::paint_cell_pixels(int row, int column, int colour) {
  if (!has_pixels()) return;
  const int h = cell_height();
  for (int y = (row - 1) * h; y < row * h; ++y) {
    uint8_t* line = &pixels_[static_cast<size_t>(y * kPixelWidth)];
    std::fill(line + (column - 1) * 8, line + column * 8, static_cast<uint8_t>(colour));
  }
}

void Screen::advance_cursor() {
  if (column_ == kColumns) {
    end_line();
  } else {
    ++column_;
  }
}

void Screen::put_char(uint8_t byte) {
  switch (byte) {
    case 7: ++bells_; return;
    case 9:  // to the next tab stop, every 8 columns
      do {
        put_char(' ');
      } while ((column_ - 1) % 8 != 0);
      return;
    case 10:
    case 13: end_line(); return;
    case 11:
      row_ = 1;
      column_ = 1;
      return;
    case 12: clear(); return;
    case 28:
      if (column_ < kColumns) ++column_;
      return;
    case 29:
      if (column_ > 1) --column_;
      return;
    case 30:
      if (row_ > 1) --row_;
      return;
    case 31:
      if (row_ < kRows) ++row_;
      return;
    default: break;
  }
  write_cell(row_, column_, byte);
  advance_cursor();
}

void Screen::write_cell(int row, int column, uint8_t byte) {
  at(row, column) = Cell{byte, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_), false};
  marks_[static_cast<size_t>((row - 1) * kColumns + (column - 1))] = {};
  paint_cell_pixels(row, column, bg_);
  changed_[static_cast<size_t>(row - 1)] = true;
}

void Screen::blank_cell(int row, int column) {
  write_cell(row, column, ' ');
}

void Screen::put_text(std::string_view text) {
  for (char c : text) put_char(static_cast<uint8_t>(c));
}

void Screen::show(std::string_view text) {
  if (column_ > 1 && column_ - 1 + static_cast<int>(text.size()) > kColumns) end_line();
  put_text(text);
}

void Screen::end_line() {
  column_ = 1;
  if (row_ >= 24) {
    scroll_up();
    row_ = 24;
  } else {
    ++row_;
  }
}

void Screen::scroll_up() {
  // Under code 0 row 25 stays; under the codes with a pixel plane all 25 rows move.
  const int last = has_pixels() ? kRows : 24;
  std::move(cells_.begin() + kColumns, cells_.begin() + last * kColumns, cells_.begin());
  const Cell blank{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_), false};
  std::fill(cells_.begin() + (last - 1) * kColumns, cells_.begin() + last * kColumns, blank);
  std::move(marks_.begin() + kColumns, marks_.begin() + last * kColumns, marks_.begin());
  std::fill(marks_.begin() + (last - 1) * kColumns, marks_.begin() + last * kColumns, MarkPlace{});
  if (has_pixels()) {
    const size_t band = static_cast<size_t>(cell_height() * kPixelWidth);
    std::move(pixels_.begin() + static_cast<long>(band), pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - static_cast<long>(band), pixels_.end(), static_cast<uint8_t>(bg_));
  }
  for (int r = 0; r < last; ++r) changed_[static_cast<size_t>(r)] = true;
  ++scrolls_;
}

std::string Screen::row_text(int row, int from, int to) const {
  std::string text;
  for (int c = from; c <= to; ++c) {
    const uint8_t ch = cell(row, c).ch;
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

std::string Screen::dump() const {
  std::string text;
  for (int r = 1; r <= kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    text += label + row_text(r) + "|\n";
  }
  return text;
}

void Screen::set_pixel(int x, int y, int colour) {
  if (!has_pixels()) raise_error(err::kIllegalFunctionCall);
  if (x < 0 || y < 0 || x >= kPixelWidth || y >= pixel_height()) return;
  pixels_[static_cast<size_t>(y * kPixelWidth + x)] = static_cast<uint8_t>(colour & 15);
  const int row = y / cell_height() + 1;
  const int column = x / 8 + 1;
  cover_cell(row, column);
  changed_[static_cast<size_t>(row - 1)] = true;
}

int Screen::pixel(int x, int y) const {
  if (!has_pixels() || x < 0 || y < 0 || x >= kPixelWidth || y >= pixel_height()) return 0;
  return pixels_[static_cast<size_t>(y * kPixelWidth + x)];
}

void Screen::cover_cell(int row, int column) {
  Cell& c = at(row, column);
  if (c.drawn) return;
  c.covered = c.ch;
  c.ch = ' ';
  c.drawn = true;
}

void Screen::fill_box(int x1, int y1, int x2, int y2, int colour) {
  if (!has_pixels()) raise_error(err::kIllegalFunctionCall);
  const int left = std::max(0, std::min(x1, x2));
  const int right = std::min(kPixelWidth - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2));
  const int bottom = std::min(pixel_height() - 1, std::max(y1, y2));
  if (left > right || top > bottom) return;
  // Row by row, then each covered cell once: the same result as set_pixel on every point.
  for (int y = top; y <= bottom; ++y) {
    uint8_t* line = &pixels_[static_cast<size_t>(y * kPixelWidth)];
    std::fill(line + left, line + right + 1, static_cast<uint8_t>(colour & 15));
  }
  const int h = cell_height();
  for (int row = top / h + 1; row <= bottom / h + 1; ++row) {
    for (int column = left / 8 + 1; column <= right / 8 + 1; ++column) cover_cell(row, column);
    changed_[static_cast<size_t>(row - 1)] = true;
  }
}

void Screen::note_mark(int x1, int y1, int x2, int y2, Mark mark) {
  if (!has_pixels()) return;
  const int left = std::max(0, std::min(x1, x2));
  const int right = std::min(kPixelWidth - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2));
  const int bottom = std::min(pixel_height() - 1, std::max(y1, y2));
  if (left > right || top > bottom) return;
  const int h = cell_height();
  const int centre_row = (top + bottom) / 2 / h + 1;
  const int centre_column = (left + right) / 2 / 8 + 1;
  for (int row = top / h + 1; row <= bottom / h + 1; ++row) {
    for (int column = left / 8 + 1; column <= right / 8 + 1; ++column) {
      marks_[static_cast<size_t>((row - 1) * kColumns + (column - 1))] = {
          mark, static_cast<int8_t>(row - centre_row), static_cast<int8_t>(column - centre_column)};
    }
  }
}

const MarkPlace& Screen::mark_place(int row, int column) const {
  return marks_[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
}

void Screen::mark_all_changed() {
  changed_.fill(true);
}

void Screen::clear_changes() {
  changed_.fill(false);
}

}  // namespace frontend
