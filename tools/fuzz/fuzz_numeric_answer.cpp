// The numeric-answer parser against an independent model of the rule: a small state
// machine that finds the number at the start of the line and converts it with from_chars.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/console/answers.h"

namespace {

// Blank lines and lines with no leading number give 0. Text after the number is ignored, and
// values too large for a float clamp to FLT_MAX with the sign kept.
float model(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  // Past the end this yields '\0', which is neither digit, sign nor letter, so the lookaheads
  // below need no bounds checks.
  auto at = [&](size_t k) { return k < line.size() ? line[k] : '\0'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (at(i) == '&') {
    const char kind = static_cast<char>(at(i + 1) | 0x20);
    if (kind == 'h' || kind == 'o') {
      const int base = kind == 'h' ? 16 : 8;
      long double v = 0;
      for (size_t k = i + 2; k < line.size(); ++k) {
        const char c = static_cast<char>(line[k] | 0x20);
        // 99 is above both bases, so any other character ends the number. "&H1F" gives 1*16+15 =
        // 31, while "&O18" stops at the 8 and gives 1.
        int d = digit(line[k]) ? line[k] - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
        if (d >= base) break;
        v = v * base + d;
        if (v > FLT_MAX) return FLT_MAX;
      }
      return static_cast<float>(v);
    }
  }
  // A sign is accepted only first and a point only once, so "1.2.3" stops at the second point and
  // reads as 1.2.
  enum { kStart, kSign, kInt, kPoint, kFrac } state = kStart;
  std::string text;
  size_t k = i;
  int digits = 0;
  for (; k < line.size(); ++k) {
    const char c = line[k];
    if (state == kStart && (c == '+' || c == '-')) {
      state = kSign;
    } else if (digit(c) && state != kPoint && state != kFrac) {
      state = kInt;
      ++digits;
    } else if (c == '.' && (state == kStart || state == kSign || state == kInt)) {
      state = kPoint;
    } else if (digit(c) && (state == kPoint || state == kFrac)) {
      state = kFrac;
      ++digits;
    } else {
      break;
    }
    // from_chars rejects a leading plus, so it is dropped here.
    if (c != '+') text.push_back(c);
  }
  // A lone sign or point has no digits and counts as 0.
  if (digits == 0) return 0;
  const char e = static_cast<char>(at(k) | 0x20);
  if (e == 'e' || e == 'd') {
    size_t j = k + 1;
    std::string exponent;
    if (at(j) == '+' || at(j) == '-') exponent.push_back(line[j++]);
    size_t first = j;
    while (digit(at(j))) exponent.push_back(line[j++]);
    // The exponent joins only if it has digits: "1D+2" becomes "1e2", but "1e+" stays 1.
    if (j > first) text += "e" + (exponent[0] == '+' ? exponent.substr(1) : exponent);
  }
  float value = 0;
  const char* begin = text.c_str();
  if (*begin == '-' && begin[1] == '.') {
    // from_chars wants a digit after the sign; "-.5" reads as -(.5).
    std::string rest = "0" + text.substr(1);
    auto r = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (r.ec == std::errc::result_out_of_range)
      return std::abs(std::strtof(rest.c_str(), nullptr)) > 1 ? -FLT_MAX : -0.0f;
    return -value;
  }
  std::string plain = text[0] == '.' ? "0" + text : text;
  if (plain[0] == '-' && plain.size() > 1 && plain[1] == '.') plain.insert(1, "0");
  auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves value untouched when out of range, so strtof tells overflow (infinite)
    // from underflow.
    const float approx = std::strtof(plain.c_str(), nullptr);
    if (std::isinf(approx)) return approx < 0 ? -FLT_MAX : FLT_MAX;
    return approx;  // underflow: the nearest tiny value or zero
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const float got = frontend::numeric_answer(line);
  const float want = model(line);
  // NaN never equals itself, hence the separate test; 0 and -0 compare equal.
  if (!(got == want || (std::isnan(got) && std::isnan(want)))) {
    std::fprintf(stderr, "numeric answer of '%s': got %.9g, model %.9g\n", line.c_str(), got, want);
    std::abort();
  }
  return 0;
}
