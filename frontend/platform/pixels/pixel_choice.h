#pragma once
// How the drawn cells of the pixel plane reach the terminal: as images (sixel or kitty
// graphics), as symbols chafa picks per cell, or as today's quadrant blocks. The choice is
// made from the mode asked for and, where needed, the terminal's own answers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/command_line/pixel_modes.h"

namespace frontend {

/// What the environment and the terminal database say about the terminal.
struct TerminalFacts {
  std::string term;             ///< TERM
  bool multiplexer = false;     ///< TMUX set, or TERM naming screen or tmux
  bool database_sixel = false;  ///< chafa's terminal database knows sixel output for it
  bool database_kitty = false;  ///< ... the kitty graphics protocol
};

/// The terminal's answers to the pixel query.
struct TerminalReplies {
  bool attributes = false;  ///< the primary device attributes arrived (they close the query)
  bool sixel = false;       ///< ... and name sixel graphics (attribute 4)
  bool kitty = false;       ///< the kitty graphics query was answered OK
  int cell_width = 0;       ///< pixels of one character cell, when reported
  int cell_height = 0;
  std::array<uint32_t, 16> colours{};  ///< the terminal's colours 0-15 as 24-bit RGB ...
  uint16_t colours_known = 0;          ///< ... where bit n is set for each colour n reported
};

/// The way chosen, with the symbol set when symbols are drawn.
struct PixelChoice {
  PixelMode mode = PixelMode::kSymbols;
  /// The terminal shows the PC character set alone (the Linux console): symbols come from
  /// ASCII, blocks from the half and full blocks.
  bool pc_characters_only = false;
  bool operator==(const PixelChoice&) const = default;
};

/// Whether the terminal must be asked before the mode is known.
bool needs_query(PixelMode requested, const TerminalFacts& facts);

/// The mode in use: a forced mode as asked (PC characters only on the Linux console); under
/// auto half and full blocks on the Linux console, symbols inside a multiplexer, images
/// where the database or the replies name a protocol (kitty first), else symbols.
/// `replies` is empty when no query was made.
PixelChoice choose_pixel_mode(PixelMode requested, const TerminalFacts& facts,
                              const std::optional<TerminalReplies>& replies);

/// The bytes that ask the terminal: a kitty graphics query, the cell size in pixels, the
/// 16 text colours, then the primary device attributes, which every terminal answers last.
std::string pixel_query();

/// Splits what the terminal sent during the query into its replies (taken into `replies`)
/// and every other byte, returned in order: keys typed meanwhile.
std::string split_replies(std::string_view input, TerminalReplies& replies);

}  // namespace frontend
