#pragma once
// Finds out how drawn cells can reach this terminal, before curses takes it: the
// environment, chafa's terminal database and, where they cannot tell, a query answered
// within 100 ms. Keys typed during the query are kept for the program.

#include <string>

#include "frontend/platform/pixels/pixel_choice.h"

namespace frontend {

struct PixelSetup {
  PixelChoice choice;
  int cell_width = 0;  ///< pixels of one character cell; 0 when unknown
  int cell_height = 0;
  TerminalReplies replies;  ///< what the terminal answered (nothing when it was not asked)
  std::string typed_ahead;  ///< bytes typed during the query, in order
};

/// The way to draw on the terminal on standard input and output, for the mode asked
/// (the option's; the environment variable counts when it is auto).
PixelSetup detect_pixel_setup(PixelMode option);

/// The terminal's cell size in pixels from the window size, into `setup`; unchanged when
/// the terminal does not report it.
void read_cell_size(PixelSetup& setup);

}  // namespace frontend
