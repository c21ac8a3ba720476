#include "frontend/pages/drawn_sheets.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "frontend/console/cp437.h"
#include "frontend/files/disk.h"

namespace frontend {

namespace {

constexpr const char* kMonospaceName = "DejaVu Sans Mono";
constexpr const char* kSansName = "DejaVu Sans";
constexpr double kLargestImageSide = 32000;  // cairo's images hold at most 32767 pixels a side

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using FontFace = std::unique_ptr<cairo_font_face_t, Freer<cairo_font_face_t, cairo_font_face_destroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw PdfError(std::string("cairo: ") + cairo_status_to_string(status));
}

// The best match fontconfig has for `name` (bold when asked); a monospace one when asked,
// else any.
FontFace font_face(const char* name, bool monospace, bool bold) {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  if (!wanted) throw PdfError("fontconfig cannot describe a font");
  if (monospace) FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
  if (bold) FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) throw PdfError(std::string("no font found for ") + name);
  int spacing = 0;
  if (monospace &&
      (FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch || spacing != FC_MONO)) {
    throw PdfError("no monospace font found (the package fonts-dejavu-core has one)");
  }
  FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  check(cairo_font_face_status(face.get()));
  return face;
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void set_colour(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr)
      : cr_(cr),
        monospace_(font_face(kMonospaceName, true, false)),
        sans_(font_face(kSansName, false, false)),
        bold_(font_face(kSansName, false, true)) {}

  /// Where the sheet being drawn lies on the surface: its top `dy` points down.
  void place_sheet(double dy) { dy_ = dy; }

  void fill_rect(const Rect& r, Rgb colour) override {
    cairo_rectangle(cr_, r.x, r.y + dy_, r.width, r.height);
    set_colour(cr_, colour);
    cairo_fill(cr_);
  }

  void stroke_rect(const Rect& r, double line_width, Rgb colour) override {
    cairo_rectangle(cr_, r.x, r.y + dy_, r.width, r.height);
    set_colour(cr_, colour);
    cairo_set_line_width(cr_, line_width);
    cairo_stroke(cr_);
  }

  void hatch_rect(const Rect& r, double spacing, double line_width, Rgb colour) override {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y + dy_, r.width, r.height);
    cairo_clip(cr_);
    for (double d = -r.width; d < r.height; d += spacing) {
      cairo_move_to(cr_, r.x, r.y + dy_ + d + r.width);
      cairo_line_to(cr_, r.x + r.width, r.y + dy_ + d);
    }
    set_colour(cr_, colour);
    cairo_set_line_width(cr_, line_width);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    stroke_rect(r, line_width, colour);
  }

  void line(double x0, double y0, double x1, double y1, double line_width, Rgb colour) override {
    cairo_move_to(cr_, x0, y0 + dy_);
    cairo_line_to(cr_, x1, y1 + dy_);
    set_colour(cr_, colour);
    cairo_set_line_width(cr_, line_width);
    cairo_stroke(cr_);
  }

  void text(double x, double baseline, std::string_view utf8, double size, TextAlign align, bool bold,
            Rgb colour) override {
    if (utf8.empty()) return;
    const std::string text(utf8);
    cairo_set_font_face(cr_, bold ? bold_.get() : sans_.get());
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    const double width = extents.x_advance;
    const double left = align == TextAlign::kLeft     ? x
                        : align == TextAlign::kCentre ? x - width / 2
                                                      : x - width;
    cairo_move_to(cr_, left, baseline + dy_);
    set_colour(cr_, colour);
    cairo_show_text(cr_, text.c_str());
  }

  void columns(double left, double baseline, std::u32string_view characters, double pitch) override {
    const size_t end = characters.find_last_not_of(U' ');
    if (end == std::u32string_view::npos) return;
    set_column_font(pitch);
    set_colour(cr_, {});
    const std::string text = utf8_of(characters.substr(0, end + 1));
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    check(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), left, baseline + dy_, text.data(),
                                           static_cast<int>(text.size()), &glyphs, &glyph_count, &clusters,
                                           &cluster_count, &flags));
    // Each character's glyphs at the left edge of its column.
    int glyph = 0;
    size_t column = 0;
    size_t byte = 0;
    for (int c = 0; c < cluster_count; ++c) {
      for (int g = 0; g < clusters[c].num_glyphs; ++g)
        glyphs[glyph + g].x = left + static_cast<double>(column) * pitch;
      glyph += clusters[c].num_glyphs;
      for (int b = 0; b < clusters[c].num_bytes; ++b) {
        if ((static_cast<unsigned char>(text[byte + b]) & 0xC0) != 0x80) ++column;
      }
      byte += clusters[c].num_bytes;
    }
    cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), glyphs, glyph_count, clusters,
                           cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  double column_baseline(double pitch, double leading) override {
    set_column_font(pitch);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    return leading * font.ascent / (font.ascent + font.descent);
  }

 private:
  // The monospace font at the size whose advance is one column.
  void set_column_font(double pitch) {
    cairo_set_font_face(cr_, monospace_.get());
    constexpr double kProbeSize = 1000;
    cairo_set_font_size(cr_, kProbeSize);
    cairo_text_extents_t probe;
    cairo_text_extents(cr_, "0", &probe);
    check(cairo_status(cr_));
    if (probe.x_advance <= 0) throw PdfError("the monospace font has no width");
    cairo_set_font_size(cr_, kProbeSize * pitch / probe.x_advance);
  }

  cairo_t* cr_;
  FontFace monospace_;
  FontFace sans_;
  FontFace bold_;
  double dy_ = 0;
};

void finish(cairo_t* cr, cairo_surface_t* surface) {
  check(cairo_status(cr));
  cairo_surface_finish(surface);
  check(cairo_surface_status(surface));
}

class PdfSheetDocument : public SheetDocument {
 public:
  PdfSheetDocument(ByteSink sink, SheetSize size, const PdfInfo& info) : sink_(std::move(sink)) {
    surface_.reset(cairo_pdf_surface_create_for_stream(write_to_sink, this, size.width, size.height));
    check(cairo_surface_status(surface_.get()));
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    cr_.reset(cairo_create(surface_.get()));
    canvas_.emplace(cr_.get());
  }
  // One left unfinished (after an error) writes nothing more.
  ~PdfSheetDocument() override { abandoned_ = !finished_; }
  PdfSheetDocument(const PdfSheetDocument&) = delete;
  PdfSheetDocument& operator=(const PdfSheetDocument&) = delete;

  void add_sheet(const SheetDrawer& draw) override {
    draw(*canvas_);
    cairo_show_page(cr_.get());
    ++sheets_;
    check_sink();
    check(cairo_status(cr_.get()));
  }

  void finish() override {
    if (sheets_ == 0) cairo_show_page(cr_.get());
    check(cairo_status(cr_.get()));
    cairo_surface_finish(surface_.get());
    finished_ = true;
    check_sink();
    check(cairo_surface_status(surface_.get()));
  }

 private:
  // cairo's write callback: an exception must not cross cairo, so it is kept for after.
  static cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
    auto& document = *static_cast<PdfSheetDocument*>(closure);
    if (document.sink_error_ || document.abandoned_) return CAIRO_STATUS_WRITE_ERROR;
    try {
      document.sink_(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
      document.sink_error_ = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  void check_sink() const {
    if (sink_error_) std::rethrow_exception(sink_error_);
  }

  ByteSink sink_;
  std::exception_ptr sink_error_;
  Surface surface_;
  Context cr_;
  std::optional<CairoCanvas> canvas_;  ///< made once the context is
  size_t sheets_ = 0;
  bool finished_ = false;
  bool abandoned_ = false;
};

std::string pdf_document(const std::vector<SheetDrawer>& sheets, SheetSize size, const PdfInfo& info) {
  std::string pdf;
  PdfSheetDocument document([&pdf](std::string_view bytes) { pdf.append(bytes); }, size, info);
  for (const SheetDrawer& draw : sheets) document.add_sheet(draw);
  document.finish();
  return pdf;
}

// The sheets one under another on one surface, each on white.
void draw_stacked(cairo_t* cr, const std::vector<SheetDrawer>& sheets, SheetSize size) {
  CairoCanvas canvas(cr);
  for (size_t i = 0; i < sheets.size(); ++i) {
    const double top = static_cast<double>(i) * (size.height + kSheetGap);
    cairo_rectangle(cr, 0, top, size.width, size.height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    canvas.place_sheet(top);
    sheets[i](canvas);
  }
}

double stacked_height(size_t count, SheetSize size) {
  const double n = static_cast<double>(std::max<size_t>(count, 1));
  return n * size.height + (n - 1) * kSheetGap;
}

std::string svg_document(const std::vector<SheetDrawer>& sheets, SheetSize size) {
  std::string svg;
  Surface surface(cairo_svg_surface_create_for_stream(append_to_string, &svg, size.width,
                                                      stacked_height(sheets.size(), size)));
  check(cairo_surface_status(surface.get()));
  cairo_svg_surface_restrict_to_version(surface.get(), CAIRO_SVG_VERSION_1_1);
  Context cr(cairo_create(surface.get()));
  draw_stacked(cr.get(), sheets, size);
  finish(cr.get(), surface.get());
  return svg;
}

std::string png_document(const std::vector<SheetDrawer>& sheets, SheetSize size, double pixels_per_point) {
  const double height = stacked_height(sheets.size(), size);
  const double scale = std::min(pixels_per_point, kLargestImageSide / height);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(std::ceil(size.width * scale)),
                                             static_cast<int>(std::ceil(height * scale))));
  check(cairo_surface_status(surface.get()));
  Context cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0.85, 0.85, 0.85);  // the gaps between the sheets
  cairo_paint(cr.get());
  cairo_scale(cr.get(), scale, scale);
  draw_stacked(cr.get(), sheets, size);
  check(cairo_status(cr.get()));
  std::string png;
  check(cairo_surface_write_to_png_stream(surface.get(), append_to_string, &png));
  return png;
}

}  // namespace

std::unique_ptr<SheetDocument> pdf_sheet_document(ByteSink sink, SheetSize size, const PdfInfo& info) {
  return std::make_unique<PdfSheetDocument>(std::move(sink), size, info);
}

std::string drawn_sheets(const std::vector<SheetDrawer>& sheets, DrawingFormat format, SheetSize size,
                         const PdfInfo& info, double pixels_per_point) {
  switch (format) {
    case DrawingFormat::kPdf: return pdf_document(sheets, size, info);
    case DrawingFormat::kSvg: return svg_document(sheets, size);
    case DrawingFormat::kPng: return png_document(sheets, size, pixels_per_point);
  }
  return {};
}

}  // namespace frontend
