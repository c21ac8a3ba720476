// The plain number form and pictures: any value and any picture give a result of the
// picture's shape (literal parts kept; the field at its width, or "%" and the plain form),
// and the plain form reads back as the value it came from (16 significant digits).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/console/answers.h"
#include "frontend/console/number_format.h"

namespace {
void fail(const char* what, const std::string& a, const std::string& b) {
  std::fprintf(stderr, "%s: '%s' / '%s'\n", what, a.c_str(), b.c_str());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(float) + 1) return 0;
  float single;
  std::memcpy(&single, data, sizeof single);
  const bool extended = data[4] & 1;
  const frontend::Extended value = extended ? static_cast<frontend::Extended>(single) * 0.036L : single;
  const std::string picture(reinterpret_cast<const char*>(data + 5), size - 5);

  const std::string plain = frontend::plain_number(value);
  if (std::isfinite(value) && std::fabs(value) < 1e16L && std::fabs(value) >= 1e-16L) {
    if (plain.find('E') != std::string::npos) fail("exponent in plain form", plain, "");
    // Sixteen significant digits pin the value to within a relative 1e-15.
    const long double back = std::strtold(plain.c_str(), nullptr);
    if (std::fabs(back - value) > std::fabs(value) * 1e-15L) fail("plain form does not read back", plain, "");
  }
  const frontend::Picture p = frontend::parse_picture(picture);
  const std::string out = frontend::format_picture(p, value);
  if (out.compare(0, p.before.size(), p.before) != 0) fail("literal before lost", picture, out);
  if (out.size() < p.after.size() || out.compare(out.size() - p.after.size(), p.after.size(), p.after) != 0) {
    fail("literal after lost", picture, out);
  }
  const std::string field = out.substr(p.before.size(), out.size() - p.before.size() - p.after.size());
  if (!field.empty() && field[0] == '%') {
    if (field.substr(1) != plain.substr(plain[0] == ' ' ? 1 : 0)) fail("overflow form", picture, out);
  } else if (static_cast<int>(field.size()) != p.field_width()) {
    fail("field width", picture, out);
  } else if (std::isfinite(value) && p.field_width() > 0 &&
             field.find_first_not_of(' ') != std::string::npos) {
    // The field shows the value rounded to the picture's decimals.
    const long double shown = std::strtold(field.c_str(), nullptr);
    const long double unit = std::pow(10.0L, -p.decimals);
    if (std::fabs(shown - value) > unit * 0.5L + std::fabs(value) * 1e-15L) fail("field value", picture, out);
  }
  return 0;
}
