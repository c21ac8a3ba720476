#include "frontend/console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace frontend {

namespace {

constexpr int kSignificant = 16;

// The magnitude's 16 significant digits and the decimal exponent of the first one.
struct Expansion {
  std::string digits;  // exactly 16 digits, first one non-zero
  int exponent = 0;
};

Expansion expand(Extended magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificant - 1, magnitude);
  Expansion e;
  for (const char* p = buffer; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') e.digits.push_back(*p);
  }
  const char* exp = std::strchr(buffer, 'e');
  e.exponent = exp ? std::atoi(exp + 1) : 0;
  return e;
}

// Integer and fraction digits of the 16-digit expansion; zero has no integer digits.
struct Decimal {
  std::string integer;
  std::string fraction;
};

Decimal decimal_digits(Extended magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  const Expansion e = expand(magnitude);
  if (e.exponent >= 0) {
    const size_t int_len = static_cast<size_t>(e.exponent) + 1;
    if (int_len >= e.digits.size()) {
      d.integer = e.digits + std::string(int_len - e.digits.size(), '0');
    } else {
      d.integer = e.digits.substr(0, int_len);
      d.fraction = e.digits.substr(int_len);
    }
  } else {
    d.fraction = std::string(static_cast<size_t>(-e.exponent - 1), '0') + e.digits;
  }
  return d;
}

std::string exponent_form(Extended magnitude) {
  const Expansion e = expand(magnitude);
  std::string mantissa = e.digits.substr(0, 1);
  std::string rest = e.digits.substr(1);
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  if (!rest.empty()) mantissa += "." + rest;
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", e.exponent < 0 ? '-' : '+', std::abs(e.exponent));
  return mantissa + exp;
}

std::string plain_digits(Extended magnitude) {
  if (std::isnan(magnitude)) return "NaN";
  if (std::isinf(magnitude)) return "INF";
  if (magnitude == 0) return "0";
  if (magnitude >= 1e16L || magnitude < 1e-16L) return exponent_form(magnitude);
  if (magnitude == std::floor(magnitude)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", magnitude);
    return buffer;
  }
  Decimal d = decimal_digits(magnitude);
  while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
  return d.fraction.empty() ? d.integer : d.integer + "." + d.fraction;
}

bool is_field_char(char c) {
  return c == '#' || c == '.';
}

// Adds one unit in the last digit of a digit string; returns true on a carry out.
bool increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

}  // namespace

std::string plain_number(Extended value) {
  const char sign = value < 0 ? '-' : ' ';
  return sign + plain_digits(std::fabs(value)) + " ";
}

std::string number_line_text(Extended value) {
  std::string text = plain_number(value);
  text.pop_back();
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

Picture parse_picture(std::string_view text) {
  Picture p;
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool hash = text[i] == '#';
    const bool point_then_hash = text[i] == '.' && i + 1 < text.size() && text[i + 1] == '#';
    if (hash || point_then_hash) {
      start = i;
      break;
    }
  }
  if (start == std::string_view::npos) {
    p.before = std::string(text);
    return p;
  }
  size_t i = start;
  for (; i < text.size() && is_field_char(text[i]); ++i) {
    if (text[i] == '.') {
      if (p.has_point) break;
      p.has_point = true;
    } else if (p.has_point) {
      ++p.decimals;
    } else {
      ++p.integer_digits;
    }
  }
  p.before = std::string(text.substr(0, start));
  p.after = std::string(text.substr(i));
  return p;
}

std::string format_picture(const Picture& p, Extended value) {
  const bool negative = value < 0;
  if (!std::isfinite(value)) {
    std::string plain = plain_number(value);
    if (plain.front() == ' ') plain.erase(0, 1);
    return p.before + "%" + plain + p.after;
  }
  Decimal d = decimal_digits(std::fabs(value));
  const size_t keep = static_cast<size_t>(p.decimals);
  if (d.fraction.size() > keep) {
    const bool round_up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (round_up) {
      std::string all = d.integer + d.fraction;
      if (increment(all)) all.insert(all.begin(), '1');
      d.integer = all.substr(0, all.size() - keep);
      d.fraction = all.substr(all.size() - keep);
    }
  }
  d.fraction.resize(keep, '0');

  const int n = static_cast<int>(d.integer.size());
  std::string field;
  if (n >= 1) {
    field = d.integer;
  } else if (p.integer_digits >= 1) {
    field = "0";
  }
  if (p.decimals > 0) field += "." + d.fraction;
  if (negative) field.insert(field.begin(), '-');

  const int width = p.field_width();
  if (n > p.integer_digits || static_cast<int>(field.size()) > width) {
    std::string plain = plain_number(value);
    if (plain.front() == ' ') plain.erase(0, 1);
    return p.before + "%" + plain + p.after;
  }
  return p.before + std::string(static_cast<size_t>(width) - field.size(), ' ') + field + p.after;
}

std::string format_picture(std::string_view picture, Extended value) {
  return format_picture(parse_picture(picture), value);
}

}  // namespace frontend
