// The pixel modes a user names: their words parsed, the environment under auto, and the one
// table's words in the texts that list them (the programs' help among them).
#include "frontend/command_line/pixel_modes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "apps/mtmanal_commands.h"
#include "apps/statanal_commands.h"

using frontend::PixelMode;

namespace {

TEST(PixelModes, WordsAndTheEnvironment) {
  EXPECT_EQ(frontend::parse_pixel_mode("sixel"), PixelMode::kSixel);
  EXPECT_EQ(frontend::parse_pixel_mode("kitty"), PixelMode::kKitty);
  EXPECT_EQ(frontend::parse_pixel_mode("symbols"), PixelMode::kSymbols);
  EXPECT_EQ(frontend::parse_pixel_mode("blocks"), PixelMode::kBlocks);
  EXPECT_EQ(frontend::parse_pixel_mode("auto"), PixelMode::kAuto);
  EXPECT_EQ(frontend::parse_pixel_mode("Sixel"), std::nullopt);
  EXPECT_EQ(frontend::parse_pixel_mode("sixel "), std::nullopt);
  EXPECT_EQ(frontend::parse_pixel_mode(""), std::nullopt);
  // The option wins; the environment counts only under auto, and only with a known word.
  EXPECT_EQ(frontend::requested_pixel_mode(PixelMode::kBlocks, "kitty"), PixelMode::kBlocks);
  EXPECT_EQ(frontend::requested_pixel_mode(PixelMode::kAuto, "kitty"), PixelMode::kKitty);
  EXPECT_EQ(frontend::requested_pixel_mode(PixelMode::kAuto, "pictures"), PixelMode::kAuto);
  EXPECT_EQ(frontend::requested_pixel_mode(PixelMode::kAuto, nullptr), PixelMode::kAuto);
}

TEST(PixelModes, TheWordsListedInTheTablesOrder) {
  struct Case {
    std::string_view between;
    std::string_view before_last;
    std::string_view listed;
  };
  static constexpr Case kCases[] = {
      {"|", "|", "auto|sixel|kitty|symbols|blocks"},
      {", ", " or ", "auto, sixel, kitty, symbols or blocks"},
      {"", "", "autosixelkittysymbolsblocks"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(frontend::pixel_mode_words(c.between, c.before_last), c.listed) << c.between;
  }
}

// The paragraph both programs' --help give for the interactive start (mtmanal's with its card
// options).
TEST(PixelModes, TheProgramsHelpNamesTheWordsAndTheVariable) {
  for (const frontend::CommandLineProgram* program :
       {&apps::mtmanal_command_line(), &apps::statanal_command_line()}) {
    const std::string name(program->name);
    const bool mtmanal = name == "mtmanal";
    EXPECT_EQ(
        program->interactive,
        "With no arguments, or with only --graphics=auto|sixel|kitty|symbols|blocks (how drawings reach "
        "the terminal; also the variable MTMSTAT_GRAPHICS), " +
            std::string(mtmanal ? "--card FILE or --card-lookup, " : "") + name +
            " starts the interactive program in the terminal (80x25 or larger); its data files are those "
            "of the current directory." +
            (mtmanal ? " With --card FILE (or --card-lookup: the card check finds), an empty answer at a "
                       "chart line's TMU prompt takes the card's TMU for that hand's motion symbol; a card "
                       "with faults refuses the start (status 3)."
                     : ""));
  }
}

}  // namespace
