#pragma once
// Arithmetic of the programs: values are stored in single precision, every assignment is
// evaluated in extended precision (long double, the 80-bit format on x86-64) and rounded
// once when stored. Division by zero, invalid operations and overflow are run-time errors.

#include <cstdint>

namespace frontend {

using Extended = long double;

/// Rounds an extended result to the single that is stored; overflow of the single range
/// raises error 6, a NaN raises error 5.
float store_single(Extended value);

/// a / b; b == 0 raises error 11.
Extended divide(Extended a, Extended b);

/// Square root; a negative argument raises error 5.
Extended square_root(Extended a);

/// Nearest 16-bit integer, halves to the even neighbour; out of range raises error 6.
int16_t to_int16(Extended value);

}  // namespace frontend
