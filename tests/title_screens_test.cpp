// The logo screen (drawn under code 9, of characters under 2 and 0), the explanatory
// texts and the welcome screen, checked by cell and by pixel.
#include "frontend/dialogues/title_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/startup.h"
#include "frontend/testing/headless_terminal.h"
#include "harness.h"

using testing_support::Harness;

namespace {

const std::string kPause = "=---> Press any key when ready <---=";
const std::string kBlock(1, static_cast<char>(219));

void set_up(Harness& h, int code) {
  h.screen().set_mode(code);
  h.screen().clear();
  if (code != 2) h.screen().set_colours(7, 1);
}

// What one drawing of the logo looks like when its wait begins.
struct Drawing {
  int waited_ticks;
  int left, right;  // ends of the base line
  int top;          // the highest white pixel
};

// A clock that looks at the screen each time the logo waits.
class WatchingClock : public frontend::Clock {
 public:
  uint64_t ticks() override { return 0; }
  void wait_ticks(int count) override {
    const frontend::Screen& s = console->screen();
    Drawing d{count, 999, -1, 999};
    for (int x = 0; x < frontend::kPixelWidth; ++x) {
      if (s.pixel(x, 150) == 15) {
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
      }
      for (int y = 0; y < 150; ++y) {
        if (s.pixel(x, y) == 15) d.top = std::min(d.top, y);
      }
    }
    drawings.push_back(d);
  }
  frontend::Console* console = nullptr;
  std::vector<Drawing> drawings;
};

TEST(DrawnLogo, FourDrawingsGrowAQuarterSecondApart) {
  frontend::HeadlessTerminal terminal;
  WatchingClock clock;
  frontend::Console console(terminal, clock);
  clock.console = &console;
  console.screen().set_mode(9);
  console.screen().set_colours(7, 1);
  frontend::draw_logo(console);
  ASSERT_EQ(clock.drawings.size(), 4u);
  const int steps[] = {1, 2, 3, 4};  // N grows by 1.5, rounded half to even
  for (int i = 0; i < 4; ++i) {
    const Drawing& d = clock.drawings[static_cast<size_t>(i)];
    EXPECT_EQ(d.waited_ticks, 5) << i;
    EXPECT_EQ(d.left, 150) << i;
    EXPECT_EQ(d.right, 150 + 96 * steps[i]) << i;
    EXPECT_EQ(d.top, 150 - 20 * steps[i]) << i;  // the middle peak, 20 steps high
  }
}

TEST(DrawnLogo, LastDrawingLabelAndBoxes) {
  Harness h;
  set_up(h, 9);
  frontend::draw_logo(h.console);
  const frontend::Screen& s = h.screen();
  EXPECT_EQ(h.clock.waits(), 4);
  EXPECT_EQ(h.clock.ticks(), 20u);
  // The last drawing stays: 384 pixels wide, the highest peak at (338, 70), the first at
  // (198, 114) and the third at (478, 106), the base line on y = 150.
  EXPECT_EQ(s.pixel(338, 70), 15);
  EXPECT_EQ(s.pixel(198, 114), 15);
  EXPECT_EQ(s.pixel(478, 106), 15);
  EXPECT_EQ(s.pixel(150, 150), 15);
  EXPECT_EQ(s.pixel(534, 150), 15);
  EXPECT_EQ(s.pixel(149, 150), 1);
  EXPECT_EQ(s.pixel(535, 150), 1);
  for (int x = 0; x < frontend::kPixelWidth; ++x) {
    for (int y = 0; y < 70; ++y) ASSERT_EQ(s.pixel(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(s.pixel(160, 147), 15);  // the single pixel
  EXPECT_EQ(s.pixel(544, 110), 15);  // the trademark sign, whose lower
  EXPECT_EQ(s.pixel(545, 112), 1);   // part the label's row covers
  EXPECT_EQ(h.text_at(9, 56, 14), "TIRSO Software");
  EXPECT_EQ(h.text_at(10, 1, 50), std::string(50, ' '));  // the blanks cut the mountains
  EXPECT_EQ(s.pixel(230, 130), 1);
  EXPECT_EQ(h.text_at(10, 51, 27), std::string(frontend::kSlogan) + " ");
  EXPECT_EQ(std::string(frontend::kSlogan).size(), 26u);
  EXPECT_FALSE(s.cell(10, 51).drawn);
  EXPECT_EQ(s.row(), 11);
  // The grey shadow box, then the cyan box over it.
  EXPECT_EQ(s.pixel(135, 151), 7);
  EXPECT_EQ(s.pixel(140, 345), 7);
  EXPECT_EQ(s.pixel(145, 156), 3);
  EXPECT_EQ(s.pixel(600, 349), 3);
  EXPECT_EQ(s.pixel(595, 153), 1);
  EXPECT_EQ(s.pixel(134, 200), 1);
}

TEST(CharacterLogo, FinalRowsAfterTheThreeScrolls) {
  for (int code : {0, 2}) {
    Harness h;
    set_up(h, code);
    frontend::show_character_logo(h.console);
    EXPECT_EQ(h.screen().scroll_count(), 3) << code;
    EXPECT_ROW(h, 1, "");
    EXPECT_ROW(h, 2, "");
    // The art lines of rows 6 to 11 stand three rows higher, at their own columns.
    EXPECT_ROW(h, 3, std::string(9, ' ') + "                       __/A\\");
    EXPECT_ROW(h, 4, std::string(8, ' ') + "   ___/A\\              /AAAAA\\___             _/A\\__");
    EXPECT_ROW(h, 5, std::string(6, ' ') + "  __/AAAAAA\\__         _/AAAAAAAAAA\\_         _/AAAAAA\\");
    EXPECT_ROW(h, 6,
               std::string(5, ' ') + "__/SSSSSSSSSSSS\\__    _/SSSSSSSSSSSSSS\\_    __/SS    TIRSO SOFTWARE");
    EXPECT_ROW(h, 7,
               "   _____________________..____________________.__ " + std::string(frontend::kSloganCapitals));
    EXPECT_EQ(h.row(8), "  /SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\\       TM");
    const std::string bar(45, static_cast<char>(219));
    EXPECT_EQ(h.row(9), std::string(27, ' ') + bar + std::string(8, ' ')) << code;
    for (int r = 10; r <= 22; ++r) {
      EXPECT_EQ(h.row(r), std::string(27, ' ') + kBlock + std::string(43, ' ') + kBlock + std::string(8, ' '))
          << "row " << r << " under " << code;
    }
    EXPECT_EQ(h.row(23), std::string(27, ' ') + bar + std::string(8, ' ')) << code;
    EXPECT_ROW(h, 24, "");
    EXPECT_EQ(h.screen().row(), 23);
    EXPECT_EQ(h.screen().column(), 73);
  }
}

TEST(LogoScreen, ExplanatoryTextAndPauseOverTheFrame) {
  const char* mtm_lines[] = {
      "   This TIRSO Software was designed to   ", " assist you in overcoming the `mountains'",
      " of paper work encountered in methods    ", " time measurement studies in Industrial  ",
      " Fabrikit.   It is intended to           ", " ease you through the tedious, and guide ",
      " you to new heights of alternative       ", " analysis.   Finally, there is more time ",
      " for alternative analysis.               ",
  };
  for (const frontend::ProgramProfile* program : {&mtm::mtmanal_profile(), &stats::statanal_profile()}) {
    for (int code : {0, 2, 9}) {
      Harness h(*program);
      set_up(h, code);
      EXPECT_FALSE(h.run(frontend::run_logo_screen));  // waits at the pause
      for (int i = 0; i < 9; ++i) {
        std::string expected = mtm_lines[i];
        if (program == &stats::statanal_profile() && i == 2)
          expected = " of paper work encountered in statistical";
        if (program == &stats::statanal_profile() && i == 3)
          expected = " analysis studies in the Industrial      ";
        EXPECT_EQ(h.text_at(13 + i, 30, 41), expected) << code << " line " << i << "\n" << h.dump();
      }
      EXPECT_EQ(h.text_at(23, 20, 36), kPause) << code;
      EXPECT_EQ(h.screen().row(), 24);
      if (code != 9) {
        EXPECT_EQ(h.text_at(13, 28, 1), kBlock);  // inside the frame
        EXPECT_EQ(h.text_at(13, 72, 1), kBlock);
        EXPECT_EQ(h.text_at(23, 19, 1), " ");
        EXPECT_EQ(h.text_at(23, 56, 17), std::string(17, static_cast<char>(219)));
      }
    }
  }
  Harness h;
  set_up(h, 0);
  h.type("x");
  EXPECT_TRUE(h.run(frontend::run_logo_screen));
  for (int r = 1; r <= 25; ++r) EXPECT_ROW(h, r, "");  // cleared after the key
}

TEST(WelcomeScreen, PositionsOfBothPrograms) {
  Harness m(mtm::mtmanal_profile());
  Harness s(stats::statanal_profile());
  for (Harness* h : {&m, &s}) {
    set_up(*h, 0);
    EXPECT_FALSE(h->run(frontend::run_welcome_screen));
  }
  const std::string stars(25, '*');
  EXPECT_EQ(m.text_at(4, 35, 25), stars);
  EXPECT_EQ(m.text_at(9, 38, 21), "     WELCOME  TO     ");
  EXPECT_EQ(m.text_at(10, 38, 21), "      KORVANE'S      ");
  EXPECT_EQ(m.text_at(12, 38, 21), "   ELEMENT ANALYSIS  ");
  EXPECT_EQ(s.text_at(12, 38, 21), "     STATISTICS      ");
  EXPECT_EQ(m.text_at(13, 38, 21), "    PROGRAM v.2.5    ");
  EXPECT_EQ(m.text_at(14, 38, 21), "   by TIRSO Software ");
  EXPECT_EQ(m.text_at(16, 38, 12), frontend::kRightsWord);
  EXPECT_EQ(m.text_at(16, 50, 10), frontend::kRightsYears);
  EXPECT_EQ(std::string(frontend::kRightsWord).size(), 12u);
  EXPECT_EQ(std::string(frontend::kRightsWord).substr(9), "   ");  // room for the circled c
  EXPECT_EQ(std::string(frontend::kRightsYears).size(), 10u);
  EXPECT_EQ(std::string(frontend::kRightsYears).substr(8), "by");
  EXPECT_EQ(m.text_at(17, 38, 14), frontend::kRightsHolder);
  EXPECT_EQ(m.text_at(20, 35, 25), stars);
  EXPECT_EQ(m.text_at(23, 20, 36), kPause);
  for (int r = 1; r <= 25; ++r) {
    if (r != 12) {
      EXPECT_EQ(m.row(r), s.row(r)) << "row " << r;  // only row 12 differs
    }
  }
}

TEST(WelcomeScreen, EgaBoxesTrademarkAndCircledC) {
  Harness h;
  set_up(h, 9);
  EXPECT_FALSE(h.run(frontend::run_welcome_screen));
  const frontend::Screen& s = h.screen();
  EXPECT_EQ(s.foreground(), 15);  // bright white on blue from here on
  EXPECT_EQ(s.background(), 1);
  EXPECT_EQ(s.pixel(0, 0), 1);
  EXPECT_EQ(s.pixel(195, 305), 7);  // shadow box
  EXPECT_EQ(s.pixel(200, 40), 3);   // the box over it
  EXPECT_EQ(s.pixel(600, 300), 3);
  EXPECT_EQ(s.pixel(195, 41), 1);
  // The trademark sign behind row 13's title: T at 446-448, M from 452 to 458.
  for (int x : {446, 447, 448, 452, 458}) EXPECT_EQ(s.pixel(x, 180), 15) << x;
  EXPECT_EQ(s.pixel(455, 183), 15);
  // The circle and its c stand in the blanks of the rights notice's first piece.
  EXPECT_EQ(s.pixel(375, 217), 15);
  EXPECT_EQ(s.pixel(385, 217), 15);
  EXPECT_EQ(s.pixel(380, 213), 15);
  EXPECT_EQ(s.pixel(378, 217), 15);
  EXPECT_EQ(s.pixel(381, 218), 15);
  EXPECT_EQ(s.pixel(380, 217), 1);
  for (int c = 47; c <= 49; ++c) EXPECT_TRUE(s.cell(16, c).drawn) << c;
  EXPECT_EQ(h.text_at(16, 38, 9), std::string(frontend::kRightsWord).substr(0, 9));
  // The sign's foot reaches into row 14: the letters it touches stay underneath.
  EXPECT_TRUE(s.cell(14, 56).drawn);
  EXPECT_EQ(s.cell(14, 56).covered, 'r');
  EXPECT_EQ(s.cell(14, 57).covered, 'e');
}

TEST(WelcomeScreen, CgaAndTextScreensHaveNoDrawings) {
  for (int code : {0, 2}) {
    Harness h;
    set_up(h, code);
    EXPECT_FALSE(h.run(frontend::run_welcome_screen));
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) ASSERT_FALSE(h.screen().cell(r, c).drawn) << code << " " << r << "," << c;
    }
    h.type("k");
    EXPECT_TRUE(h.run(frontend::run_welcome_screen));
    EXPECT_ROW(h, 9, "");  // cleared after the pause
  }
}

}  // namespace
