#include "frontend/pages/pdf_pages.h"

namespace frontend {

namespace {

constexpr double kLeading = 10;              // 6 lines per inch at 5/6 size
constexpr double kPitch = 6;                 // 10 columns per inch at 5/6 size
constexpr int kBlockLines = kFormLines + 2;  // the form, an empty line and the margin line

// Where the form's first column and first line start on a sheet: the block centred.
struct Origin {
  double left;
  double top;
};

Origin origin_on(const SheetSize& sheet) {
  return {(sheet.width - kFormColumns * kPitch) / 2, (sheet.height - kBlockLines * kLeading) / 2};
}

}  // namespace

SheetDrawer form_sheet(const PaperPage& page, size_t number, size_t count, SheetSize sheet) {
  return [&page, number, count, sheet](Canvas& canvas) {
    const Origin origin = origin_on(sheet);
    const double baseline = canvas.column_baseline(kPitch, kLeading);
    for (size_t i = 0; i < page.lines.size(); ++i) {
      canvas.columns(origin.left, origin.top + static_cast<double>(i) * kLeading + baseline, page.lines[i],
                     kPitch);
    }
    const std::string margin = margin_line(number, count);
    std::u32string right_aligned(kFormColumns - margin.size(), U' ');
    right_aligned.append(margin.begin(), margin.end());
    canvas.columns(origin.left, origin.top + (kBlockLines - 1) * kLeading + baseline, right_aligned, kPitch);
  };
}

std::string pdf_of_pages(const std::vector<PaperPage>& pages, const PdfInfo& info, PaperSize paper) {
  const SheetSize sheet = sheet_size(paper);
  std::vector<SheetDrawer> sheets;
  for (size_t p = 0; p < pages.size(); ++p)
    sheets.push_back(form_sheet(pages[p], p + 1, pages.size(), sheet));
  return drawn_sheets(sheets, DrawingFormat::kPdf, sheet, info, kPngPixelsPerPoint);
}

}  // namespace frontend
