#pragma once
// Sheets drawn in vector form with cairo: rectangles filled, outlined or hatched, lines,
// texts in a sans-serif font and rows of characters on columns in the monospace one (both
// found through fontconfig and embedded in the output). A document is a PDF of one page a
// sheet, or an SVG or PNG with the sheets one under another, white, a gap between them.
// Coordinates are points (1/72 inch) from the top left corner of the sheet.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/pages/paper_size.h"

namespace frontend {

/// The document's title and creator, as PDF readers show them.
struct PdfInfo {
  std::string title;
  std::string creator;
};

/// A document that could not be made: no font, or cairo failed.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DrawingFormat { kPdf, kSvg, kPng };

struct Rgb {
  double r = 0, g = 0, b = 0;
};

enum class TextAlign { kLeft, kCentre, kRight };

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

/// One sheet being drawn.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fill_rect(const Rect& r, Rgb colour) = 0;
  virtual void stroke_rect(const Rect& r, double line_width, Rgb colour) = 0;
  /// The rectangle outlined and crossed by diagonal lines `spacing` apart, clipped to it.
  virtual void hatch_rect(const Rect& r, double spacing, double line_width, Rgb colour) = 0;
  virtual void line(double x0, double y0, double x1, double y1, double line_width, Rgb colour) = 0;
  /// UTF-8 text in the sans-serif font, `x` its left end, centre or right end.
  virtual void text(double x, double baseline, std::string_view utf8, double size, TextAlign align, bool bold,
                    Rgb colour) = 0;
  /// Characters in the monospace font, the k-th at left + k * pitch, the font as wide as the pitch.
  virtual void columns(double left, double baseline, std::u32string_view characters, double pitch) = 0;
  /// The distance from a line's top to the baseline of the monospace font at `pitch`,
  /// for lines `leading` apart.
  virtual double column_baseline(double pitch, double leading) = 0;
};

using SheetDrawer = std::function<void(Canvas&)>;

/// The bytes of the document of `sheets` on sheets of `size` (no sheets: one blank sheet).
/// A PNG has `pixels_per_point` pixels to the point, made smaller where the picture would
/// exceed what an image holds. Throws PdfError when a font is missing or cairo fails.
std::string drawn_sheets(const std::vector<SheetDrawer>& sheets, DrawingFormat format, SheetSize size,
                         const PdfInfo& info, double pixels_per_point);

/// Where a document's bytes go as they are made. It may throw; the document then fails
/// with what it threw.
using ByteSink = std::function<void(std::string_view)>;

/// A PDF drawn sheet by sheet, its bytes handed on as each sheet is drawn, so that no more
/// than a sheet is held. Both calls throw PdfError, or what the sink threw.
class SheetDocument {
 public:
  virtual ~SheetDocument() = default;
  /// Draws one sheet.
  virtual void add_sheet(const SheetDrawer& draw) = 0;
  /// Ends the document (no sheets: one blank sheet); nothing is added after.
  virtual void finish() = 0;
};

/// A PDF on sheets of `size` whose bytes go to `sink`.
std::unique_ptr<SheetDocument> pdf_sheet_document(ByteSink sink, SheetSize size, const PdfInfo& info);

/// The pixels to the point of the PNGs the commands write.
inline constexpr double kPngPixelsPerPoint = 2;

/// The gap between sheets one under another in an SVG or PNG, in points.
inline constexpr double kSheetGap = 18;

}  // namespace frontend
