#pragma once
// The simultaneous-motion chart drawn from its layout (mtm/simo_chart.h) on cairo sheets:
// the title block, the column heads and a legend, the element bands, the bars (the
// limiting hand's filled, the other's outlined, idle time hatched), the labels with their
// leaders, and the scale. Fill, outline and hatching tell the bars apart in grey as in colour.

#include <string>
#include <vector>

#include "frontend/pages/drawn_sheets.h"
#include "mtm/simo_chart.h"

namespace mtm {

/// The colours the bars are drawn in: a filled bar's fill, an outlined bar's outline, an
/// idle bar's outline and hatching (each used for nothing else).
inline constexpr frontend::Rgb kLimitingColour{0.13, 0.27, 0.50};
inline constexpr frontend::Rgb kOtherColour{0.10, 0.40, 0.35};
inline constexpr frontend::Rgb kIdleColour{0.50, 0.50, 0.50};

/// The chart's sheets, numbered `first_number` to first_number + pages - 1 of `count` in
/// their title blocks (`chart` must outlive the drawers).
std::vector<frontend::SheetDrawer> simo_sheets(const SimoChart& chart, size_t first_number, size_t count);

/// The chart as a document of its own: a PDF of its sheets, or an SVG or PNG of them one
/// under another. Throws frontend::PdfError.
std::string simo_document(const SimoChart& chart, frontend::DrawingFormat format,
                          const frontend::PdfInfo& info);

}  // namespace mtm
