#include "frontend/console/screen.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"

namespace frontend {
namespace {

TEST(Screen, TextEndingInColumn80MovesToNextRow) {
  Screen s;
  s.locate(11, 3);
  s.show(std::string(78, 'x'));
  EXPECT_EQ(s.row(), 12);
  EXPECT_EQ(s.column(), 1);
  s.end_line();
  EXPECT_EQ(s.row(), 13);
}

TEST(Screen, WrapRuleStartsItemOnNextRow) {
  Screen s;
  s.locate(5, 60);
  s.show(std::string(30, 'a'));
  EXPECT_EQ(s.row_text(6, 1, 30), std::string(30, 'a'));
  EXPECT_EQ(s.row_text(5, 60, 60), " ");
  // An item that fits exactly up to column 80 stays on its row.
  s.locate(8, 71);
  s.show("0123456789");
  EXPECT_EQ(s.row_text(8, 71, 80), "0123456789");
  EXPECT_EQ(s.row(), 9);
  // A prompt (put_text) is not wrapped: it runs on into the next row.
  s.locate(10, 75);
  s.put_text("ABCDEFGH");
  EXPECT_EQ(s.row_text(10, 75, 80), "ABCDEF");
  EXPECT_EQ(s.row_text(11, 1, 2), "GH");
}

TEST(Screen, ItemLongerThanARowStartsOnANewRowAndRunsOn) {
  Screen s;
  s.locate(5, 10);
  s.show(std::string(100, 'L'));
  EXPECT_EQ(s.row_text(5, 10, 10), " ");
  EXPECT_EQ(s.row_text(6), std::string(80, 'L'));
  EXPECT_EQ(s.row_text(7, 1, 21), std::string(20, 'L') + " ");
  EXPECT_EQ(s.row(), 7);
  EXPECT_EQ(s.column(), 21);
}

TEST(Screen, LineEndRightAfterColumn80OnTheLastRows) {
  // The character in column 80 ends the line at once; the line end after it scrolls again.
  struct Case {
    int mode;
    int row;
    int text_row;  ///< where the 80 characters stand afterwards
  };
  const Case cases[] = {{0, 24, 22}, {0, 25, 25}, {2, 24, 22}, {2, 25, 23}, {9, 24, 22}, {9, 25, 23}};
  for (const Case& c : cases) {
    Screen s;
    s.set_mode(c.mode);
    s.locate(c.row, 1);
    s.show(std::string(80, 'z'));
    EXPECT_EQ(s.row(), 24) << c.mode << " row " << c.row;
    EXPECT_EQ(s.column(), 1);
    s.end_line();
    EXPECT_EQ(s.row(), 24);
    EXPECT_EQ(s.scroll_count(), 2);
    EXPECT_EQ(s.row_text(c.text_row), std::string(80, 'z')) << c.mode << " row " << c.row << "\n" << s.dump();
    EXPECT_EQ(s.row_text(24), std::string(80, ' ')) << c.mode << " row " << c.row;
  }
}

TEST(Screen, ScrollKeepsRow25UnderTextMode) {
  Screen s;
  s.locate(1, 1);
  s.show("first");
  s.locate(25, 1);
  s.show("bottom");
  s.locate(24, 1);
  s.show("row24");
  s.end_line();
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.row_text(23, 1, 5), "row24");
  EXPECT_EQ(s.row_text(24, 1, 5), "     ");
  EXPECT_EQ(s.row_text(25, 1, 6), "bottom");
  EXPECT_EQ(s.row_text(1, 1, 5), "     ");
  // A line end on row 25 scrolls rows 1-24 and leaves the cursor on row 24.
  s.locate(25, 10);
  s.end_line();
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.row_text(22, 1, 5), "row24");
  EXPECT_EQ(s.row_text(25, 1, 6), "bottom");
}

TEST(Screen, ScrollMovesAllRowsAndPixelsUnderGraphics) {
  for (int mode : {2, 9}) {
    Screen s;
    s.set_mode(mode);
    const int h = s.cell_height();
    s.locate(25, 1);
    s.show("bottom");
    s.set_pixel(100, 24 * h + 1, 3);  // a pixel in row 25
    s.locate(24, 1);
    s.end_line();
    EXPECT_EQ(s.row_text(24, 1, 6), "bottom") << mode;
    EXPECT_EQ(s.row_text(25, 1, 6), "      ") << mode;
    EXPECT_EQ(s.pixel(100, 23 * h + 1), 3) << mode;
    EXPECT_EQ(s.pixel(100, 24 * h + 1), s.background()) << mode;
  }
}

TEST(Screen, TextAndDrawingShareCells) {
  Screen s;
  s.set_mode(9);
  s.set_colours(15, 1);
  s.clear();
  EXPECT_EQ(s.pixel(0, 0), 1);  // cleared to the background colour
  s.fill_box(0, 0, 15, 13, 3);  // covers cells (1,1) and (1,2)
  EXPECT_TRUE(s.cell(1, 1).drawn);
  EXPECT_EQ(s.pixel(15, 13), 3);
  s.locate(1, 1);
  s.show("A");  // the character paints its cell
  EXPECT_FALSE(s.cell(1, 1).drawn);
  EXPECT_EQ(s.cell(1, 1).ch, 'A');
  EXPECT_EQ(s.pixel(3, 3), 1);
  EXPECT_EQ(s.pixel(8, 3), 3);  // the next cell keeps its drawing
  s.set_pixel(2, 2, 4);         // drawing over a character replaces it
  EXPECT_EQ(s.cell(1, 1).ch, ' ');
  EXPECT_TRUE(s.cell(1, 1).drawn);
}

TEST(Screen, ModesAndErrors) {
  Screen s;
  EXPECT_THROW(s.set_pixel(0, 0, 1), RunError);  // no pixels under code 0
  EXPECT_THROW(s.locate(26, 1), RunError);
  EXPECT_THROW(s.locate(1, 81), RunError);
  s.set_mode(2);
  EXPECT_EQ(s.pixel_height(), 200);
  EXPECT_EQ(s.foreground(), 1);
  EXPECT_EQ(s.shown_colour(1), 15);
  s.set_mode(9);
  EXPECT_EQ(s.pixel_height(), 350);
  EXPECT_EQ(s.foreground(), 15);
  s.set_colours(7, 1);
  s.locate(5, 5);
  s.show("keep");
  s.set_mode(9);  // the same mode again clears nothing
  EXPECT_EQ(s.row_text(5, 5, 8), "keep");
  EXPECT_EQ(s.foreground(), 15);
  EXPECT_EQ(s.background(), 1);
}

TEST(Screen, ControlCharacters) {
  Screen s;
  s.locate(3, 1);
  s.put_text("a\tb");
  EXPECT_EQ(s.row_text(3, 1, 9), "a       b");
  s.put_text("\x07");
  EXPECT_EQ(s.bell_count(), 1);
  s.locate(3, 5);
  s.put_char(13);
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.column(), 1);
  s.put_char(0);  // shows as a blank cell
  EXPECT_EQ(s.row_text(4, 1, 1), " ");
  EXPECT_EQ(s.cell(4, 1).ch, 0);
  s.put_char(219);
  EXPECT_EQ(s.cell(4, 2).ch, 219);
  s.put_char(30);
  EXPECT_EQ(s.row(), 3);
  s.put_char(11);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 1);
  s.put_char(12);
  EXPECT_EQ(s.row_text(4, 2, 2), " ");
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 1);
  // LF ends the line like CR; 28 and 29 move right and left, 31 down.
  s.locate(2, 5);
  s.put_char(10);
  EXPECT_EQ(s.row(), 3);
  EXPECT_EQ(s.column(), 1);
  s.put_char(28);
  s.put_char(28);
  s.put_char(29);
  s.put_char(31);
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.column(), 2);
  EXPECT_EQ(s.row_text(3), std::string(80, ' '));  // the controls wrote nothing
}

TEST(Screen, ClearUnderGraphicsBlanksCellsAndPixels) {
  for (int mode : {2, 9}) {
    Screen s;
    s.set_mode(mode);
    s.locate(7, 7);
    s.show("TEXT");
    s.fill_box(0, 0, 639, s.pixel_height() - 1, 5);
    s.set_colours(15, 1);
    s.clear();
    EXPECT_EQ(s.pixel(0, 0), 1) << mode;
    EXPECT_EQ(s.pixel(639, s.pixel_height() - 1), 1) << mode;
    EXPECT_EQ(s.row_text(7), std::string(80, ' ')) << mode;
    EXPECT_FALSE(s.cell(7, 7).drawn) << mode;
    EXPECT_EQ(s.cell(25, 80).bg, 1) << mode;
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.column(), 1);
  }
}

TEST(Screen, MarkNotesGoWithTheirCellsAndLeaveTheTextAsItIs) {
  Screen s;
  s.set_mode(9);
  s.locate(13, 55);
  s.put_text("ab");
  const Cell before = s.cell(13, 56);
  // A box from the foot of row 13 into the top of row 14, columns 56 to 58.
  s.note_mark(446, 180, 458, 183, Mark::kTradeMark);
  EXPECT_EQ(s.cell(13, 56).ch, before.ch) << "the cell's character is left alone";
  EXPECT_EQ(s.cell(13, 56).drawn, before.drawn);
  struct Expected {
    int row, column;
    MarkPlace place;
  };
  const Expected noted[] = {
      {13, 55, {}},
      {13, 56, {Mark::kTradeMark, 0, -1}},
      {13, 57, {Mark::kTradeMark, 0, 0}},
      {13, 58, {Mark::kTradeMark, 0, 1}},
      {13, 59, {}},
      {14, 56, {Mark::kTradeMark, 1, -1}},
      {12, 57, {}},
      {15, 57, {}},
  };
  for (const Expected& e : noted)
    EXPECT_EQ(s.mark_place(e.row, e.column), e.place) << e.row << "," << e.column;
  // Text written into a cell ends its note; the others keep theirs.
  s.locate(13, 58);
  s.put_char('x');
  EXPECT_EQ(s.mark_place(13, 58), MarkPlace{});
  s.blank_cell(14, 56);
  EXPECT_EQ(s.mark_place(14, 56), MarkPlace{});
  EXPECT_EQ(s.mark_place(13, 57).mark, Mark::kTradeMark);
  // A scroll moves the notes with the cells.
  s.locate(24, 1);
  s.end_line();
  EXPECT_EQ(s.mark_place(12, 57), (MarkPlace{Mark::kTradeMark, 0, 0}));
  EXPECT_EQ(s.mark_place(13, 57), (MarkPlace{Mark::kTradeMark, 1, 0}));
  EXPECT_EQ(s.mark_place(25, 57), MarkPlace{});
  s.clear();
  EXPECT_EQ(s.mark_place(12, 57), MarkPlace{});
}

TEST(Screen, MarkBoxesAreClippedAndNeedPixels) {
  Screen text;
  text.note_mark(0, 0, 20, 20, Mark::kCopyright);
  EXPECT_EQ(text.mark_place(1, 1), MarkPlace{}) << "no pixels under code 0: nothing noted";
  Screen s;
  s.set_mode(9);
  s.note_mark(-100, -100, -1, -1, Mark::kCopyright);  // wholly off the screen
  EXPECT_EQ(s.mark_place(1, 1), MarkPlace{});
  s.note_mark(632, 340, 2000000000, 2000000000, Mark::kCopyright);  // the corner cell alone
  EXPECT_EQ(s.mark_place(25, 80), (MarkPlace{Mark::kCopyright, 0, 0}));
  EXPECT_EQ(s.mark_place(25, 79), MarkPlace{});
  EXPECT_EQ(s.mark_place(24, 80), MarkPlace{});
}

}  // namespace
}  // namespace frontend
