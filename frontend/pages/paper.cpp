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

namespace {
bool is_blank(const PaperPage& form) {
  return std::all_of(form.lines.begin(), form.lines.end(), [](const std::u32string& line) {
    return line.find_first_not_of(U' ') == std::u32string::npos;
  });
}
}  // namespace

void Paper::end_line() {
  if (!form_begun_) {
    form_.lines.clear();
    form_begun_ = true;
  }
  form_.lines.push_back(std::move(line_));
  line_.clear();
  column_ = 0;
  line_begun_ = false;
  if (static_cast<int>(form_.lines.size()) == lines_per_form_) complete_form();
}

// A full form goes on at once unless it is blank and not its page's first: a page end may
// still leave it off, so it is only counted.
void Paper::complete_form() {
  form_begun_ = false;
  if (forms_in_page_ > 0 && is_blank(form_)) {
    ++held_blank_forms_;
  } else {
    release_held_forms();
    hand_on(form_);
  }
  ++forms_in_page_;
}

void Paper::release_held_forms() {
  PaperPage blank{std::vector<std::u32string>(static_cast<size_t>(lines_per_form_))};
  for (; held_blank_forms_ > 0; --held_blank_forms_) hand_on(blank);
}

void Paper::hand_on(PaperPage& form) {
  if (sink_ != nullptr) {
    sink_->take(form);
  } else {
    kept_.push_back(std::move(form));
  }
  form.lines.clear();
}

void Paper::next_form() {
  if (line_begun_) end_line();
  start_form();
}

void Paper::end_page() {
  if (line_begun_) end_line();
  // The page's blank forms at its end are left off, the unfinished one with them.
  if (form_begun_ && forms_in_page_ > 0 && is_blank(form_)) form_begun_ = false;
  if (!form_begun_) held_blank_forms_ = 0;
  start_form();
}

// The forms begun so far go on, the unfinished one as it is; the next line begins a form.
void Paper::start_form() {
  release_held_forms();
  if (form_begun_) hand_on(form_);
  form_begun_ = false;
  forms_in_page_ = 0;
  column_ = 0;
}

void Paper::finish() {
  if (line_begun_) end_line();
  start_form();
}

std::vector<PaperPage> Paper::pages() const {
  Paper rest = *this;
  rest.finish();
  return std::move(rest.kept_);
}

}  // namespace frontend
