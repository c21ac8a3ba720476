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

/// One form: its lines, each a row of characters (trailing blanks as printed; the lines of a
/// blank form that followed another form of its printout page come out empty).
struct PaperPage {
  std::vector<std::u32string> lines;
};

/// Where a paper hands its forms, one at a time and in order, once nothing can change them.
class FormSink {
 public:
  virtual ~FormSink() = default;
  virtual void take(const PaperPage& form) = 0;
};

/// The paper holds only the form being filled and a count of blank forms that a page end
/// could still leave off; every other form has gone to its sink (or is kept, without one).
class Paper : public PrinterPort {
 public:
  /// A paper that keeps its forms (see pages()).
  explicit Paper(int lines_per_form = kFormLines) : lines_per_form_(lines_per_form) {}
  /// A paper that hands its forms to `sink`, which must outlive it; finish() hands the last.
  explicit Paper(FormSink& sink, int lines_per_form = kFormLines)
      : sink_(&sink), lines_per_form_(lines_per_form) {}

  void send(std::string_view bytes) override;
  /// Feeds the paper to the top of the next form, as a form feed does: a new report starts there.
  void next_form();
  /// The printout's own page ends here: the next line begins a new form. The blank lines
  /// that close a page (the feed to its next one) are left off where they would fill a
  /// form of their own, so a page never leaves an empty form behind it.
  void end_page() override;
  /// The printout is over: a line begun and not ended, and every form still held, go out.
  void finish();
  /// The forms printed so far on a paper that keeps them; a line that was begun and not
  /// ended is on the last.
  std::vector<PaperPage> pages() const;

 private:
  void put(char32_t ch);
  void end_line();
  void complete_form();
  void release_held_forms();
  void hand_on(PaperPage& form);
  void start_form();

  FormSink* sink_ = nullptr;  ///< none: forms are kept in kept_
  int lines_per_form_;
  std::vector<PaperPage> kept_;
  PaperPage form_;               ///< the form being filled
  bool form_begun_ = false;      ///< whether form_ holds lines
  size_t forms_in_page_ = 0;     ///< the forms of the printout page completed so far
  size_t held_blank_forms_ = 0;  ///< completed blank forms after the page's first, not yet handed on
  std::u32string line_;
  size_t column_ = 0;
  bool line_begun_ = false;  ///< whether anything was printed since the last line end
};

}  // namespace frontend
