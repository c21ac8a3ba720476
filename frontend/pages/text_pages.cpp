#include "frontend/pages/text_pages.h"

#include "frontend/console/cp437.h"

namespace frontend {

std::string text_of_pages(const std::vector<PaperPage>& pages) {
  std::string text;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) text.push_back('\f');
    for (const std::u32string& line : pages[p].lines) {
      const size_t end = line.find_last_not_of(U' ');
      text += utf8_of(std::u32string_view(line).substr(0, end == std::u32string::npos ? 0 : end + 1));
      text.push_back('\n');
    }
  }
  return text;
}

}  // namespace frontend
