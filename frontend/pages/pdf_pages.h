#pragma once
// Forms as a PDF document (cairo's PDF surface). Each form is a US Letter page (8.5 x 11
// inches, the size of the continuous form): its 80 columns and 66 lines are drawn at 11/12
// of their printed size (11 points to the line, 6.6 to the column) and centred, leaving a
// margin of about half an inch that a form printed edge to edge would not have and no
// printer could print. The font is a monospace one found through fontconfig, DejaVu Sans
// Mono when it is installed; every character sits on its column.

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/pages/paper.h"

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

/// The PDF file of the forms, one page each (no forms gives one blank page).
std::string pdf_of_pages(const std::vector<PaperPage>& pages, const PdfInfo& info);

}  // namespace frontend
