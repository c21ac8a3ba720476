#pragma once
// Forms as a PDF document (cairo's PDF surface), one sheet of A4 or US Letter each. A
// form's 80 columns and 66 lines are drawn at 5/6 of their printed size (10 points to the
// line, 6 to the column, a 10-point font), so that they fit either sheet with margins of
// at least three quarters of an inch that any printer can print; below them, after an
// empty line, a margin line "page k of n" ends at the 80th column. The block is centred on
// the sheet. The font is a monospace one found through fontconfig, DejaVu Sans Mono when
// it is installed; every character sits on its column.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/pages/command_files.h"
#include "frontend/pages/paper.h"
#include "frontend/pages/paper_size.h"

namespace frontend {

/// The document's title and creator, as readers show them.
struct PdfInfo {
  std::string title;
  std::string creator;
};

/// A PDF that could not be made: no monospace font, or cairo failed.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The PDF of `count` forms on sheets of `paper`, one each, written to `out` as each form
/// is drawn (no forms give one blank sheet). Throws PdfError; an error of `out` comes
/// through as it was thrown.
class PdfPages : public FormSink {
 public:
  PdfPages(OutputStream& out, const PdfInfo& info, PaperSize paper, size_t count);
  ~PdfPages() override;
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  void take(const PaperPage& form) override;
  /// Ends the document; the forms taken must be the `count` announced.
  void finish();

  struct Drawing;  ///< the font, the cairo surface and context, and the output

 private:
  void check_output() const;

  std::unique_ptr<Drawing> drawing_;
  size_t count_;
  size_t taken_ = 0;
};

/// The margin line of sheet `number` of `count`.
std::string margin_line(size_t number, size_t count);

}  // namespace frontend
