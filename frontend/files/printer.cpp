#include "frontend/files/printer.h"

#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"

namespace frontend {

namespace {
constexpr int kPaperWidth = 80;
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void Printer::print(std::string_view text) {
  std::string out;
  int column = column_;
  if (column > 0 && column + static_cast<int>(text.size()) > kPaperWidth) {
    out += kLineEnd;
    column = 0;
  }
  for (char c : text) {
    out.push_back(c);
    if (++column == kPaperWidth) {
      out += kLineEnd;
      column = 0;
    }
  }
  port_.send(out);
  column_ = column;
}

void Printer::print_number(Extended value) {
  print(plain_number(value));
}

void Printer::print_picture(std::string_view picture, Extended value) {
  print(format_picture(picture, value));
}

void Printer::end_line() {
  port_.send(kLineEnd);
  column_ = 0;
}

}  // namespace frontend
