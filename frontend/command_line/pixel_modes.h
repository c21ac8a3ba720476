#pragma once
// The pixel modes a user can ask for: how drawn cells reach the terminal, named by the
// --graphics option of the interactive program and by the environment variable
// MTMSTAT_GRAPHICS. The one table of their words, for parsing and for the texts that list
// them.

#include <optional>
#include <string>
#include <string_view>

namespace frontend {

enum class PixelMode { kAuto, kSixel, kKitty, kSymbols, kBlocks };

/// The option of the interactive program that names a pixel mode.
inline constexpr std::string_view kPixelModeOption = "--graphics";

/// The environment variable that names a pixel mode when no option does.
inline constexpr const char* kPixelModeVariable = "MTMSTAT_GRAPHICS";

/// The mode named by a word of the table (auto, sixel, kitty, symbols, blocks); nothing for
/// any other word.
std::optional<PixelMode> parse_pixel_mode(std::string_view word);

/// The mode asked for: the option when it forces one, else a valid environment word,
/// else auto.
PixelMode requested_pixel_mode(PixelMode option, const char* environment_word);

/// Every word of the table in its order, `between` separating them and `before_last` in
/// place of it before the last: ("|", "|") gives "auto|sixel|kitty|symbols|blocks".
std::string pixel_mode_words(std::string_view between, std::string_view before_last);

}  // namespace frontend
