#include "frontend/dialogues/title_screens.h"

#include <string>

#include "frontend/console/arith.h"
#include "frontend/console/drawing.h"
#include "frontend/console/errors.h"
#include "frontend/dialogues/frames.h"
#include "frontend/dialogues/key_waits.h"

namespace frontend {

using enum TitleScreenLocation;

namespace {

constexpr uint8_t kFullBlock = 219;

// The outline of the three mountains: each move repeated `count` times, one step each.
struct Move {
  int count;
  char letter;
};
constexpr Move kMountains[] = {
    {4, 'E'}, {2, 'R'}, {3, 'E'}, {1, 'R'}, {2, 'E'}, {1, 'F'}, {2, 'R'}, {3, 'F'},
    {1, 'R'}, {3, 'F'}, {5, 'E'}, {4, 'R'}, {6, 'E'}, {3, 'R'}, {7, 'E'}, {6, 'F'},
    {2, 'R'}, {8, 'F'}, {1, 'R'}, {4, 'F'}, {2, 'R'}, {4, 'E'}, {2, 'R'}, {3, 'E'},
    {1, 'R'}, {2, 'E'}, {1, 'F'}, {2, 'R'}, {3, 'F'}, {1, 'R'}, {7, 'F'},
};

constexpr int kLogoX = 150;
constexpr int kLogoY = 150;

void show_stars(Console& con, int row) {
  con.show_at(row, 35, std::string(25, '*'));
  con.end_line();
}

}  // namespace

void draw_logo(Console& con) {
  Screen& screen = con.screen();
  int16_t step = 1;
  for (int drawing = 0; drawing < 4; ++drawing) {
    set_error_location(kDrawLogo);
    con.clear();
    draw(screen, "BM" + std::to_string(kLogoX) + "," + std::to_string(kLogoY));
    const std::string one_move = std::to_string(step);
    for (const Move& m : kMountains) {
      for (int i = 0; i < m.count; ++i) draw(screen, std::string(1, m.letter) + one_move);
    }
    line_to(screen, kLogoX, kLogoY);  // the base line
    con.wait_ticks(5);                // a quarter of a second
    set_error_location(kGrowLogoStep);
    step = to_int16(static_cast<Extended>(step) * 1.5L);
  }
  set_error_location(kFinishLogo);
  screen.set_pixel(160, 147, 15);
  draw(screen, "C15 BM544,110 R2 L1 D3 BM550,110 D3 U3 F3 E3 D3");
  screen.note_mark(544, 110, 556, 113, Mark::kTradeMark);  // where the sign's strokes lie
  con.show_at(9, 56, "TIRSO Software");
  con.end_line();
  con.show(std::string(50, ' ') + kSlogan + " ");
  con.end_line();
  draw_frame(screen, kLogoFrame, kTitleColours);
}

void show_character_logo(Console& con) {
  set_error_location(kShowCharacterLogo);
  con.clear();
  struct ArtLine {
    int row;
    int column;
    std::string text;
  };
  const ArtLine art[] = {
      {6, 10, "                       __/A\\                  "},
      {7, 9, "   ___/A\\              /AAAAA\\___             _/A\\__"},
      {8, 7, "  __/AAAAAA\\__         _/AAAAAAAAAA\\_         _/AAAAAA\\"},
      {9, 6, "__/SSSSSSSSSSSS\\__    _/SSSSSSSSSSSSSS\\_    __/SS    TIRSO SOFTWARE"},
      {10, 4, std::string("_____________________..____________________.__ ") + kSloganCapitals},
      {11, 3, "/SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\\       TM"},
  };
  for (const ArtLine& line : art) {
    con.show_at(line.row, line.column, line.text);
    con.end_line();
  }
  const std::string bar(45, static_cast<char>(kFullBlock));
  con.show_at(12, 28, bar);
  // Fourteen side lines from row 13 on: the last three scroll the screen up three rows.
  con.locate(13, 1);
  const std::string block(1, static_cast<char>(kFullBlock));
  for (int i = 0; i < 14; ++i) {
    con.show(std::string(27, ' '));
    con.show(block);
    con.show(std::string(43, ' '));
    con.show(block);
    con.end_line();
  }
  con.show_at(23, 28, bar);
}

void show_explanatory_text(Console& con, const ProgramProfile& profile) {
  set_error_location(kShowExplanatoryText);
  const char* const lines[] = {
      "   This TIRSO Software was designed to   ",
      " assist you in overcoming the `mountains'",
      profile.subject_lines[0],
      profile.subject_lines[1],
      " Fabrikit.   It is intended to           ",
      " ease you through the tedious, and guide ",
      " you to new heights of alternative       ",
      " analysis.   Finally, there is more time ",
      " for alternative analysis.               ",
  };
  int row = 13;
  for (const char* line : lines) {
    con.show_at(row++, 30, line);
    con.end_line();
  }
}

void run_logo_screen(Runtime& rt) {
  Console& con = rt.console;
  if (con.screen().mode() == 9) {
    draw_logo(con);
  } else {
    show_character_logo(con);
  }
  show_explanatory_text(con, rt.profile);
  set_error_location(kPauseAfterExplanatoryText);
  pause_prompt(con);
  con.clear();
}

void show_welcome_screen(Runtime& rt) {
  Console& con = rt.console;
  Screen& screen = con.screen();
  set_error_location(kClearWelcome);
  con.clear();
  set_error_location(kResetDisplayMode);
  screen.set_mode(screen.mode());
  const bool ega = screen.mode() == 9;
  set_error_location(kDrawWelcomeFrame);
  if (ega) {
    draw_frame(screen, kWelcomeFrame, kTitleColours);
  }
  set_error_location(kShowWelcomeStars);
  show_stars(con, 4);
  struct TitleLine {
    int row;
    const char* text;
  };
  const TitleLine title[] = {
      {9, "     WELCOME  TO     "},  {10, "      KORVANE'S      "}, {12, rt.profile.welcome_title},
      {13, "    PROGRAM v.2.5    "}, {14, "   by TIRSO Software "},
  };
  for (const TitleLine& line : title) {
    con.show_at(line.row, 38, line.text);
    con.end_line();
  }
  con.show_at(16, 38, kRightsWord);
  con.end_line();
  con.show_at(16, 50, kRightsYears);
  con.end_line();
  if (ega) {
    set_error_location(kDrawTrademarkSign);
    draw(screen, "C15 BM446,180 R2 L1 D3 BM452,180 D3 U3 F3 E3 D3");  // the trademark sign
    screen.note_mark(446, 180, 458, 183, Mark::kTradeMark);
    draw_circle(screen, 380, 217, 5, 15);  // and a circled c
    draw(screen, "C15 BM381,216 H1 L1 G1 D2 F1 R1 E1");
    screen.note_mark(375, 212, 385, 222, Mark::kCopyright);
  }
  set_error_location(kShowRightsHolder);
  con.show_at(17, 38, kRightsHolder);
  con.end_line();
  show_stars(con, 20);
  pause_prompt(con);
  con.clear();
}

}  // namespace frontend
