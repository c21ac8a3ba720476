#pragma once
// How typed lines become answers.
//
// Text answer: leading blanks and tabs dropped, everything from the first comma on dropped.
// Numeric answer: the number the line begins with (sign, digits, point, E or D exponent,
// or &H hexadecimal / &O octal), rounded once to single precision; anything after it is
// ignored, and a line that does not begin with a number reads 0. Yes/no: only the exact
// one-letter answer in upper or lower case counts as that letter.

#include <string>
#include <string_view>

namespace frontend {

std::string text_answer(std::string_view line);

float numeric_answer(std::string_view line);

/// True when `answer` is exactly `letter` in upper or in lower case.
bool answer_is(std::string_view answer, char letter);

}  // namespace frontend
