#include "frontend/pages/paper.h"

#include <algorithm>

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
  start_form();
}

void Paper::end_page() {
  if (line_begun_) end_line();
  const auto blank = [](const PaperPage& form) {
    return std::all_of(form.lines.begin(), form.lines.end(), [](const std::u32string& line) {
      return line.find_first_not_of(U' ') == std::u32string::npos;
    });
  };
  while (pages_.size() > page_start_ + 1 && blank(pages_.back())) pages_.pop_back();
  start_form();
}

void Paper::start_form() {
  column_ = 0;
  form_begun_ = false;
  page_start_ = pages_.size();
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
