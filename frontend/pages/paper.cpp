#include "frontend/pages/paper.h"

#include "frontend/console/cp437.h"

namespace frontend {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kFormFeed = '\f';
constexpr char kTab = '\t';
constexpr size_t kTabWidth = 8;
}  // namespace

void Paper::send(std::string_view bytes) {
  for (char byte : bytes) {
    switch (byte) {
      case kCarriageReturn: column_ = 0; break;
      case kLineFeed: end_line(); break;
      case kFormFeed: next_form(); break;
      case kTab:
        while (column_ < static_cast<size_t>(kFormColumns)) {
          put(U' ');
          if (column_ % kTabWidth == 0) break;
        }
        break;
      default: put(cp437_to_unicode(static_cast<uint8_t>(byte))); break;
    }
  }
}

void Paper::put(char32_t ch) {
  if (column_ == static_cast<size_t>(kFormColumns)) end_line();
  if (column_ >= line_.size()) line_.resize(column_ + 1, U' ');
  if (ch != U' ') line_[column_] = ch;
  ++column_;
  line_begun_ = true;
}

void Paper::end_line() {
  if (!form_begun_) {
    pages_.emplace_back();
    form_begun_ = true;
  }
  pages_.back().lines.push_back(std::move(line_));
  line_.clear();
  column_ = 0;
  line_begun_ = false;
  if (static_cast<int>(pages_.back().lines.size()) == lines_per_form_) form_begun_ = false;
}

void Paper::next_form() {
  if (line_begun_) end_line();
  column_ = 0;
  form_begun_ = false;
}

std::vector<PaperPage> Paper::pages() const {
  std::vector<PaperPage> pages = pages_;
  if (line_begun_) {
    if (!form_begun_) pages.emplace_back();
    pages.back().lines.push_back(line_);
  }
  return pages;
}

}  // namespace frontend
