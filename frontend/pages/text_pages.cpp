#include "frontend/pages/text_pages.h"

#include "frontend/console/cp437.h"

namespace frontend {

void TextPages::take(const PaperPage& form) {
  text_.clear();
  if (!first_) text_.push_back('\f');
  first_ = false;
  for (const std::u32string& line : form.lines) {
    const size_t end = line.find_last_not_of(U' ');
    text_ += utf8_of(std::u32string_view(line).substr(0, end == std::u32string::npos ? 0 : end + 1));
    text_.push_back('\n');
  }
  out_.write(text_);
}

namespace {
class StringOutput : public OutputStream {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void commit() override {}
  std::string text;
};
}  // namespace

std::string text_of_pages(const std::vector<PaperPage>& pages) {
  StringOutput out;
  TextPages text(out);
  for (const PaperPage& page : pages) text.take(page);
  return out.text;
}

}  // namespace frontend
