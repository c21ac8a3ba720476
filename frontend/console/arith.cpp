#include "frontend/console/arith.h"

#include <cfenv>
#include <cmath>

#include "frontend/console/errors.h"

namespace frontend {

float store_single(Extended value) {
  if (std::isnan(value)) raise_error(err::kIllegalFunctionCall);
  const float stored = static_cast<float>(value);
  if (std::isinf(stored)) raise_error(err::kOverflow);
  return stored;
}

Extended divide(Extended a, Extended b) {
  if (b == 0) raise_error(err::kDivisionByZero);
  return a / b;
}

Extended square_root(Extended a) {
  if (a < 0 || std::isnan(a)) raise_error(err::kIllegalFunctionCall);
  return std::sqrt(a);
}

int16_t to_int16(Extended value) {
  if (std::isnan(value)) raise_error(err::kIllegalFunctionCall);
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  const Extended rounded = std::nearbyint(value);
  if (rounded < -32768.0L || rounded > 32767.0L) raise_error(err::kOverflow);
  return static_cast<int16_t>(rounded);
}

}  // namespace frontend
