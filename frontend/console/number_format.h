#pragma once
// Number forms shown on the screen and the printer.
//
// Plain form: a sign position (blank, or "-" for a value below zero), the digits and one
// trailing blank. A whole number of up to 16 digits is written without a point; any other
// value with 16 significant digits (the correctly rounded expansion of the exact binary
// value), trailing zeros behind the point dropped, and no "0" before the point below 1.
//
// Picture: literal text, one field of "#" (digit) and "." (point), literal text. The value
// is rounded (half away from zero) on the digits of its 16-digit expansion to the field's
// decimals; a value too wide for the field, or a "-" without room, gives "%" and the plain
// form instead of the field.

#include <string>
#include <string_view>

#include "frontend/console/arith.h"

namespace frontend {

/// The plain number form, with its sign position and trailing blank: 5 -> " 5 ".
std::string plain_number(Extended value);

/// The plain form without blanks, as number lines of sequential files hold it: 2 -> "2".
std::string number_line_text(Extended value);

struct Picture {
  std::string before;      ///< literal text before the field
  int integer_digits = 0;  ///< "#" before the point
  int decimals = 0;        ///< "#" after the point
  bool has_point = false;
  std::string after;  ///< literal text after the field

  int field_width() const { return integer_digits + decimals + (has_point ? 1 : 0); }
};

/// Splits a picture text into its literal parts and its one numeric field.
Picture parse_picture(std::string_view picture);

/// Formats a value through a parsed picture.
std::string format_picture(const Picture& picture, Extended value);

/// Parses and formats in one step.
std::string format_picture(std::string_view picture, Extended value);

}  // namespace frontend
