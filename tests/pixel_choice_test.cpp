// The choice of pixel mode and the reading of the terminal's answers, keys typed
// meanwhile kept in order.
#include "frontend/platform/pixels/pixel_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using frontend::PixelChoice;
using frontend::PixelMode;
using frontend::TerminalFacts;
using frontend::TerminalReplies;

namespace {

struct ChoiceCase {
  const char* what;
  PixelMode requested;
  TerminalFacts facts;
  std::optional<TerminalReplies> replies;
  bool asks;
  PixelChoice expected;
};

TerminalReplies answered(bool sixel, bool kitty) {
  TerminalReplies r;
  r.attributes = true;
  r.sixel = sixel;
  r.kitty = kitty;
  return r;
}

TEST(PixelChoice, ChoiceTable) {
  const TerminalFacts xterm{"xterm-256color", false, false, false};
  const TerminalFacts tmux{"tmux-256color", true, false, false};
  const TerminalFacts screen_inside_xterm{"xterm", true, false, false};  // TMUX set
  const TerminalFacts linux_console{"linux", false, false, false};
  const TerminalFacts foot{"foot", false, true, false};
  const TerminalFacts kitty{"xterm-kitty", false, false, true};
  const ChoiceCase cases[] = {
      {"xterm answering sixel", PixelMode::kAuto, xterm, answered(true, false), true, {PixelMode::kSixel}},
      {"xterm without sixel", PixelMode::kAuto, xterm, answered(false, false), true, {PixelMode::kSymbols}},
      {"no answer in time", PixelMode::kAuto, xterm, TerminalReplies{}, true, {PixelMode::kSymbols}},
      {"kitty answer first", PixelMode::kAuto, xterm, answered(true, true), true, {PixelMode::kKitty}},
      {"tmux is never asked", PixelMode::kAuto, tmux, std::nullopt, false, {PixelMode::kSymbols}},
      {"TMUX set", PixelMode::kAuto, screen_inside_xterm, std::nullopt, false, {PixelMode::kSymbols}},
      {"Linux console: the PC blocks",
       PixelMode::kAuto,
       linux_console,
       std::nullopt,
       false,
       {PixelMode::kBlocks, true}},
      {"forced blocks, console",
       PixelMode::kBlocks,
       linux_console,
       std::nullopt,
       false,
       {PixelMode::kBlocks, true}},
      {"database sixel", PixelMode::kAuto, foot, answered(false, false), true, {PixelMode::kSixel}},
      {"database kitty", PixelMode::kAuto, kitty, answered(false, false), true, {PixelMode::kKitty}},
      {"forced blocks", PixelMode::kBlocks, xterm, std::nullopt, false, {PixelMode::kBlocks}},
      {"forced symbols, console",
       PixelMode::kSymbols,
       linux_console,
       std::nullopt,
       false,
       {PixelMode::kSymbols, true}},
      {"forced sixel in tmux", PixelMode::kSixel, tmux, answered(false, false), true, {PixelMode::kSixel}},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(frontend::needs_query(c.requested, c.facts), c.asks) << c.what;
    const PixelChoice got = frontend::choose_pixel_mode(c.requested, c.facts, c.replies);
    EXPECT_EQ(got.mode, c.expected.mode) << c.what;
    EXPECT_EQ(got.pc_characters_only, c.expected.pc_characters_only) << c.what;
  }
}

TEST(SplitReplies, RepliesTakenKeysKeptInOrder) {
  TerminalReplies r;
  const std::string input =
      "a\033_Gi=31;OK\033\\b\033[6;17;8t\033]4;1;rgb:0000/0000/eeee\007\033]4;15;rgb:ff/ff/ff\033\\"
      "\033[A\r\033[?62;4;22c\003";
  EXPECT_EQ(frontend::split_replies(input, r), "ab\033[A\r\003");
  EXPECT_TRUE(r.kitty);
  EXPECT_TRUE(r.attributes);
  EXPECT_TRUE(r.sixel);
  EXPECT_EQ(r.cell_height, 17);
  EXPECT_EQ(r.cell_width, 8);
  EXPECT_EQ(r.colours_known, (1 << 1) | (1 << 15));
  EXPECT_EQ(r.colours[1], 0x0000EEu);
  EXPECT_EQ(r.colours[15], 0xFFFFFFu);
}

TEST(SplitReplies, KeysThatLookLikeRepliesStayKeys) {
  struct Case {
    const char* input;
    const char* keys;
    bool sixel;
  };
  const Case cases[] = {
      {"\033[6;5~", "\033[6;5~", false},                  // Ctrl+Page Down, not a cell size
      {"\033[?1;2c", "", false},                          // attributes without sixel
      {"\033[?64;14c", "", false},                        // 14 is not 4
      {"\033[?64;1;4c", "", true},                        //
      {"\033_Gi=31;ENOTSUPPORTED:x\033\\z", "z", false},  // kitty refused
      {"x\033[?62;4", "x", false},                        // an answer cut off by the time limit
      {"\033", "\033", false},                            // a lone Esc typed
  };
  for (const Case& c : cases) {
    TerminalReplies r;
    EXPECT_EQ(frontend::split_replies(c.input, r), c.keys) << c.input + 1;
    EXPECT_EQ(r.sixel, c.sixel) << c.input + 1;
    EXPECT_FALSE(r.kitty) << c.input + 1;
  }
}

TEST(SplitReplies, TheQueryEndsWithTheAttributesRequest) {
  const std::string q = frontend::pixel_query();
  EXPECT_TRUE(q.ends_with("\033[c"));
  EXPECT_NE(q.find("\033]4;15;?"), std::string::npos);
}

}  // namespace
