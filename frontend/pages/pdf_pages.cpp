#include "frontend/pages/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <exception>
#include <memory>

#include "frontend/console/cp437.h"

namespace frontend {

namespace {

constexpr double kLeading = 10;              // 6 lines per inch at 5/6 size
constexpr double kPitch = 6;                 // 10 columns per inch at 5/6 size
constexpr int kBlockLines = kFormLines + 2;  // the form, an empty line and the margin line
constexpr const char* kFontName = "DejaVu Sans Mono";

// Where the form's first column and first line start on a sheet: the block centred.
struct Origin {
  double left;
  double top;
};

Origin origin_on(const SheetSize& sheet) {
  return {(sheet.width - kFormColumns * kPitch) / 2, (sheet.height - kBlockLines * kLeading) / 2};
}

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using FontFace = std::unique_ptr<cairo_font_face_t, Freer<cairo_font_face_t, cairo_font_face_destroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;

// The best monospace match fontconfig has for the font name; none that is monospace fails.
FontFace monospace_face() {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(kFontName)));
  if (!wanted) throw PdfError("fontconfig cannot describe a font");
  FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  int spacing = 0;
  if (!found || FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing != FC_MONO) {
    throw PdfError("no monospace font found (the package fonts-dejavu-core has one)");
  }
  return FontFace(cairo_ft_font_face_create_for_pattern(found.get()));
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw PdfError(std::string("cairo: ") + cairo_status_to_string(status));
}

// Sets the font at the size whose advance is one column; returns the baseline's distance
// from the top of a line.
double set_column_font(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  constexpr double kProbeSize = 1000;
  cairo_set_font_size(cr, kProbeSize);
  cairo_text_extents_t probe;
  cairo_text_extents(cr, "0", &probe);
  check(cairo_status(cr));
  if (probe.x_advance <= 0) throw PdfError("the monospace font has no width");
  cairo_set_font_size(cr, kProbeSize * kPitch / probe.x_advance);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  return kLeading * font.ascent / (font.ascent + font.descent);
}

// Draws one line with each character's glyphs at the left edge of its column.
void draw_line(cairo_t* cr, std::u32string_view line, double left, double baseline) {
  const size_t end = line.find_last_not_of(U' ');
  if (end == std::u32string_view::npos) return;
  const std::string text = utf8_of(line.substr(0, end + 1));
  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  check(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), left, baseline, text.data(),
                                         static_cast<int>(text.size()), &glyphs, &glyph_count, &clusters,
                                         &cluster_count, &flags));
  int glyph = 0;
  size_t column = 0;
  size_t byte = 0;
  for (int c = 0; c < cluster_count; ++c) {
    for (int g = 0; g < clusters[c].num_glyphs; ++g)
      glyphs[glyph + g].x = left + static_cast<double>(column) * kPitch;
    glyph += clusters[c].num_glyphs;
    for (int b = 0; b < clusters[c].num_bytes; ++b) {
      if ((static_cast<unsigned char>(text[byte + b]) & 0xC0) != 0x80) ++column;
    }
    byte += clusters[c].num_bytes;
  }
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs, glyph_count, clusters,
                         cluster_count, flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// Sheet `number` of `count`: the form's lines, then the margin line under them.
void draw_sheet(cairo_t* cr, const PaperPage& page, size_t number, size_t count, Origin origin,
                double baseline) {
  for (size_t i = 0; i < page.lines.size(); ++i) {
    draw_line(cr, page.lines[i], origin.left, origin.top + static_cast<double>(i) * kLeading + baseline);
  }
  const std::string margin = margin_line(number, count);
  std::u32string right_aligned(kFormColumns - margin.size(), U' ');
  right_aligned.append(margin.begin(), margin.end());
  draw_line(cr, right_aligned, origin.left, origin.top + (kBlockLines - 1) * kLeading + baseline);
}

}  // namespace

std::string margin_line(size_t number, size_t count) {
  return "page " + std::to_string(number) + " of " + std::to_string(count);
}

// What the document is drawn with; the PDF's bytes go to `out`, and an error of `out` is
// kept for after cairo has returned.
struct PdfPages::Drawing {
  explicit Drawing(OutputStream& to) : out(to) {}
  OutputStream& out;
  std::exception_ptr output_error;
  FontFace face;
  Surface surface;
  Context cr;
  Origin origin{};
  double baseline = 0;
};

namespace {

cairo_status_t write_to_output(void* closure, const unsigned char* data, unsigned int length) {
  auto& drawing = *static_cast<PdfPages::Drawing*>(closure);
  if (drawing.output_error) return CAIRO_STATUS_WRITE_ERROR;
  try {
    drawing.out.write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    drawing.output_error = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfPages::PdfPages(OutputStream& out, const PdfInfo& info, PaperSize paper, size_t count)
    : drawing_(std::make_unique<Drawing>(out)), count_(count) {
  Drawing& d = *drawing_;
  d.face = monospace_face();
  const SheetSize sheet = sheet_size(paper);
  d.origin = origin_on(sheet);
  d.surface.reset(cairo_pdf_surface_create_for_stream(write_to_output, &d, sheet.width, sheet.height));
  check(cairo_surface_status(d.surface.get()));
  cairo_pdf_surface_set_metadata(d.surface.get(), CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(d.surface.get(), CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  d.cr.reset(cairo_create(d.surface.get()));
  d.baseline = set_column_font(d.cr.get(), d.face.get());
  cairo_set_source_rgb(d.cr.get(), 0, 0, 0);
}

PdfPages::~PdfPages() = default;

void PdfPages::take(const PaperPage& form) {
  if (taken_ == count_) throw PdfError("more pages than were counted");
  ++taken_;
  draw_sheet(drawing_->cr.get(), form, taken_, count_, drawing_->origin, drawing_->baseline);
  cairo_show_page(drawing_->cr.get());
  check_output();
  check(cairo_status(drawing_->cr.get()));
}

void PdfPages::finish() {
  if (taken_ != count_) throw PdfError("fewer pages than were counted");
  if (count_ == 0) cairo_show_page(drawing_->cr.get());
  check(cairo_status(drawing_->cr.get()));
  cairo_surface_finish(drawing_->surface.get());
  check_output();
  check(cairo_surface_status(drawing_->surface.get()));
}

void PdfPages::check_output() const {
  if (drawing_->output_error) std::rethrow_exception(drawing_->output_error);
}

}  // namespace frontend
