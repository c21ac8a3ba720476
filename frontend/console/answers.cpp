#include "frontend/console/answers.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace frontend {

namespace {

size_t skip_blanks(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int digit_value(char c, int base) {
  int v;
  if (is_digit(c)) {
    v = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    v = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    v = c - 'A' + 10;
  } else {
    return -1;
  }
  return v < base ? v : -1;
}

// &H / &O numbers: the digits that follow, as an unsigned whole number.
float radix_number(std::string_view text, int base) {
  long double value = 0;
  for (char c : text) {
    const int d = digit_value(c, base);
    if (d < 0) break;
    value = value * base + d;
    if (value > FLT_MAX) return FLT_MAX;
  }
  return static_cast<float>(value);
}

// The longest decimal number at the start of `text`, in a form strtof reads.
std::string decimal_prefix(std::string_view text) {
  std::string out;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
  size_t mantissa_digits = 0;
  while (i < text.size() && is_digit(text[i])) out.push_back(text[i++]), ++mantissa_digits;
  if (i < text.size() && text[i] == '.') {
    out.push_back(text[i++]);
    while (i < text.size() && is_digit(text[i])) out.push_back(text[i++]), ++mantissa_digits;
  }
  if (mantissa_digits == 0) return "";
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    size_t exponent_digits = 0;
    while (j < text.size() && is_digit(text[j])) exponent.push_back(text[j++]), ++exponent_digits;
    if (exponent_digits > 0) out += exponent;
  }
  return out;
}

}  // namespace

std::string text_answer(std::string_view line) {
  line.remove_prefix(skip_blanks(line));
  const size_t comma = line.find(',');
  return std::string(line.substr(0, comma));
}

float numeric_answer(std::string_view line) {
  line.remove_prefix(skip_blanks(line));
  if (line.size() >= 2 && line[0] == '&') {
    if (line[1] == 'H' || line[1] == 'h') return radix_number(line.substr(2), 16);
    if (line[1] == 'O' || line[1] == 'o') return radix_number(line.substr(2), 8);
  }
  const std::string number = decimal_prefix(line);
  if (number.empty()) return 0.0f;
  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  // A number beyond the single range is held as the largest single of its sign.
  if (std::isinf(value)) return value < 0 ? -FLT_MAX : FLT_MAX;
  return value;
}

bool answer_is(std::string_view answer, char letter) {
  return answer.size() == 1 && (answer[0] == std::toupper(static_cast<unsigned char>(letter)) ||
                                answer[0] == std::tolower(static_cast<unsigned char>(letter)));
}

}  // namespace frontend
