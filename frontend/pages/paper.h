#pragma once
// Printer bytes laid out on paper as a continuous-form printer puts them: 80 columns,
// 66 lines to a form (11 inches at 6 lines per inch). Lines flow over the perforation
// onto the next form, unless the printout marks where its own page ends (end_page): the
// next line then begins a new form.
//
// CR returns to column 1 (what follows overprints the line; a blank leaves the character
// under it); LF ends the line, so CR LF and a bare LF are both one line end; a form feed
// ends the form (at the top of a form it moves nothing, so no empty form comes out); a
// tab moves to the next multiple of 8 columns (none past column 80); a character beyond column 80 goes on the
// next line. Every other byte is its PC character, controls included, so nothing that
// was sent is lost.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/files/printer.h"

namespace frontend {

inline constexpr int kFormLines = 66;
inline constexpr int kFormColumns = 80;

/// One form: its lines, each a row of characters (trailing blanks as printed).
struct PaperPage {
  std::vector<std::u32string> lines;
};

class Paper : public PrinterPort {
 public:
  explicit Paper(int lines_per_form = kFormLines) : lines_per_form_(lines_per_form) {}

  void send(std::string_view bytes) override;
  /// Feeds the paper to the top of the next form, as a form feed does: a new report starts there.
  void next_form();
  /// The printout's own page ends here: the next line begins a new form. The blank lines
  /// that close a page (the feed to its next one) are left off where they would fill a
  /// form of their own, so a page never leaves an empty form behind it.
  void end_page() override;
  /// The forms printed so far; a line that was begun and not ended is on the last.
  std::vector<PaperPage> pages() const;

 private:
  void put(char32_t ch);
  void end_line();
  void start_form();

  int lines_per_form_;
  std::vector<PaperPage> pages_;
  bool form_begun_ = false;  ///< whether the last of pages_ still takes lines
  size_t page_start_ = 0;    ///< the index in pages_ of the printout page's first form
  std::u32string line_;
  size_t column_ = 0;
  bool line_begun_ = false;  ///< whether anything was printed since the last line end
};

}  // namespace frontend
