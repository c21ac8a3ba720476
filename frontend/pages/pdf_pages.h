#pragma once
// Forms as a PDF document, one sheet of A4 or US Letter each. A form's 80 columns and 66
// lines are drawn at 5/6 of their printed size (10 points to the line, 6 to the column, a
// 10-point font), so that they fit either sheet with margins of at least three quarters of
// an inch that any printer can print; below them, after an empty line, a margin line
// "page k of n" ends at the 80th column. The block is centred on the sheet. The font is a
// monospace one found through fontconfig, DejaVu Sans Mono when it is installed; every
// character sits on its column.

#include <string>
#include <vector>

#include "frontend/pages/drawn_sheets.h"
#include "frontend/pages/paper.h"
#include "frontend/pages/paper_size.h"

namespace frontend {

/// The PDF file of the forms on sheets of `paper`, one each (no forms gives one blank sheet).
std::string pdf_of_pages(const std::vector<PaperPage>& pages, const PdfInfo& info, PaperSize paper);

/// Draws a form as sheet `number` of `count` of a document, with its margin line (`page`
/// must outlive the drawer).
SheetDrawer form_sheet(const PaperPage& page, size_t number, size_t count, SheetSize sheet);

/// The margin line of sheet `number` of `count`.
inline std::string margin_line(size_t number, size_t count) {
  return "page " + std::to_string(number) + " of " + std::to_string(count);
}

}  // namespace frontend
