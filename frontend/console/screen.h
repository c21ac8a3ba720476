#pragma once
// The headless screen model: 25 rows by 80 columns of cells (a code-page-437 byte with a
// foreground and a background colour), the cursor, the display mode code and, under codes
// 2 and 9, the pixel plane in which text and drawings share the cells. It knows the wrap,
// column-80 and scroll rules and marks the rows that changed; it never touches a terminal.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPixelWidth = 640;

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool drawn = false;  ///< pixels were drawn over the cell since its last character
  /// The character the cell held when the drawing began over it; its glyph still shows
  /// wherever the drawing left the cell's background (a blank when there was none).
  uint8_t covered = ' ';
};

/// A mark drawn in pixels that a terminal without pixels shows as characters.
enum class Mark : uint8_t { kNone, kCopyright, kTradeMark };

/// A cell's place in a mark: the mark, and the cell's rows and columns from the cell that
/// holds the centre of the mark's box.
struct MarkPlace {
  Mark mark = Mark::kNone;
  int8_t row_offset = 0;
  int8_t column_offset = 0;
  bool operator==(const MarkPlace&) const = default;
};

/// The drawing pen: the last point referenced and the drawing colour, kept between
/// drawing commands.
struct Pen {
  int x = 0;
  int y = 0;
  int colour = 15;
};

class Screen {
 public:
  Screen();

  // --- display mode -------------------------------------------------------------------
  /// Switches to display mode code 0, 2 or 9. A different mode clears the screen and puts
  /// the pen in the middle; the same mode clears nothing. Under 2 and 9 the text colour and
  /// the drawing colour become the mode's brightest.
  void set_mode(int code);
  int mode() const { return mode_; }
  bool has_pixels() const { return mode_ == 2 || mode_ == 9; }
  int cell_height() const { return mode_ == 9 ? 14 : 8; }
  int pixel_height() const { return has_pixels() ? kRows * cell_height() : 0; }
  /// The PC colour (0-15) that a colour number of the current mode shows as.
  int shown_colour(int colour) const;

  void set_colours(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // --- text ---------------------------------------------------------------------------
  /// Every cell blank in the background colour, all pixels too; cursor to row 1, column 1.
  void clear();
  /// Moves the cursor (rows 1-25, columns 1-80); outside raises error 5.
  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }

  /// Writes one byte at the cursor: controls act, other bytes show as their character;
  /// writing into column 80 moves the cursor to the next row (scroll rule).
  void put_char(uint8_t byte);
  /// Writes bytes one by one with put_char, without the wrap rule (prompts, echo).
  void put_text(std::string_view text);
  /// Shows an item with the wrap rule: it starts on a new row when it would not fit.
  void show(std::string_view text);
  /// Cursor to column 1 of the next row; on row 24 or 25 the screen scrolls up instead.
  void end_line();

  /// Makes one cell blank in the current colours; the cursor does not move.
  void blank_cell(int row, int column);

  const Cell& cell(int row, int column) const;
  /// Characters of a row as text (NUL shown as blank), columns from..to inclusive.
  std::string row_text(int row, int from = 1, int to = kColumns) const;
  /// The whole screen as 25 lines of text, for test failure messages.
  std::string dump() const;

  // --- pixels -------------------------------------------------------------------------
  /// Sets a pixel (clipped to the screen); the cell it lies in shows drawing from now on.
  /// Raises error 5 under code 0, where there are no pixels.
  void set_pixel(int x, int y, int colour);
  int pixel(int x, int y) const;
  /// Filled box between two corners, clipped to the screen.
  void fill_box(int x1, int y1, int x2, int y2, int colour);
  /// Notes that the pixels drawn in the box between two corners are `mark`: every cell the
  /// box touches (clipped to the screen) holds its place in the mark until text is written
  /// into it, it scrolls off or the screen is cleared. Nothing is noted where there are no
  /// pixels. The cells' characters and pixels stay as they are.
  void note_mark(int x1, int y1, int x2, int y2, Mark mark);
  /// The cell's place in a mark; Mark::kNone where no mark was noted.
  const MarkPlace& mark_place(int row, int column) const;
  Pen& pen() { return pen_; }
  const Pen& pen() const { return pen_; }

  // --- change marks -------------------------------------------------------------------
  bool row_changed(int row) const { return changed_[static_cast<size_t>(row - 1)]; }
  void mark_all_changed();
  void clear_changes();
  /// Counts every scroll, so that readers can follow text that moved.
  long scroll_count() const { return scrolls_; }
  /// Counts bells rung by the BEL character.
  long bell_count() const { return bells_; }

 private:
  Cell& at(int row, int column);
  /// Text written into a cell: its character and colours, its pixels in the background,
  /// no mark.
  void write_cell(int row, int column, uint8_t byte);
  /// The first point drawn over a cell keeps its character as `covered` and blanks it.
  void cover_cell(int row, int column);
  void scroll_up();
  void paint_cell_pixels(int row, int column, int colour);
  void advance_cursor();

  int mode_ = 0;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int column_ = 1;
  std::array<Cell, kRows * kColumns> cells_{};
  std::array<bool, kRows> changed_{};
  std::array<MarkPlace, kRows * kColumns> marks_{};
  std::vector<uint8_t> pixels_;
  Pen pen_;
  long scrolls_ = 0;
  long bells_ = 0;
};

}  // namespace frontend
