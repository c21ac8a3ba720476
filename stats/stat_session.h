#pragma once
// What statanal keeps for its whole run besides the front end: the statistics state that
// the normal distribution fills and the confidence limits, t test and chi-square test read,
// the random source of the sampling tables, and where the development dialogues stand.

#include <cstdint>
#include <string>

#include "frontend/dialogues/runtime.h"

namespace stats {

using frontend::Next;

/// The program-wide statistics values: zero (the item name empty) at start, never saved.
struct StatState {
  std::string item_name;
  float sample_count = 0;
  /// Counter of the sample entry; 0 only until the first entry starts, so it doubles as
  /// the mark that a normal distribution has been developed.
  float sample_counter = 0;
  float sum = 0;
  float sum_of_squares = 0;
  float mean = 0;
  float variance = 0;
  float deviation = 0;
  float universe_deviation = 0;
  float t_value = 0;
  float chi_square = 0;
  float required_mean = 0;
  /// The accuracy typed at the confidence limits; kept for the way back from the tables.
  float accuracy = 0;
};

/// Uniform values in [0, 1) from a 32-bit linear congruential generator that is never
/// reseeded: every run draws the same sequence, and each table continues it.
class RandomSource {
 public:
  /// Advances the state and returns floor(state / 2) / 2^31.
  double next();

 private:
  uint32_t state_ = 4294967295u;
};

struct StatSession {
  frontend::Runtime& rt;
  StatState stats{};
  RandomSource random{};

  frontend::Console& console() { return rt.console; }
};

}  // namespace stats
