#include "frontend/command_line/pixel_modes.h"

#include <iterator>

namespace frontend {

namespace {

struct ModeWord {
  std::string_view word;
  PixelMode mode;
};

constexpr ModeWord kModeWords[] = {{"auto", PixelMode::kAuto},
                                   {"sixel", PixelMode::kSixel},
                                   {"kitty", PixelMode::kKitty},
                                   {"symbols", PixelMode::kSymbols},
                                   {"blocks", PixelMode::kBlocks}};

}  // namespace

std::optional<PixelMode> parse_pixel_mode(std::string_view word) {
  for (const ModeWord& entry : kModeWords) {
    if (entry.word == word) return entry.mode;
  }
  return std::nullopt;
}

PixelMode requested_pixel_mode(PixelMode option, const char* environment_word) {
  if (option != PixelMode::kAuto || environment_word == nullptr) return option;
  return parse_pixel_mode(environment_word).value_or(PixelMode::kAuto);
}

std::string pixel_mode_words(std::string_view between, std::string_view before_last) {
  constexpr std::size_t kCount = std::size(kModeWords);
  std::string words;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i > 0) words += i + 1 == kCount ? before_last : between;
    words += kModeWords[i].word;
  }
  return words;
}

}  // namespace frontend
