#pragma once
// The two forms an output of pages takes, chosen by the output file's name: ".pdf" a PDF
// document on A4 or Letter sheets, ".txt" UTF-8 text with form feeds between pages (any
// letter case; the text has no margin line and no sheet size).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/pages/command_files.h"
#include "frontend/pages/paper.h"
#include "frontend/pages/paper_size.h"
#include "frontend/pages/pdf_pages.h"

namespace frontend {

enum class PageFormat { kPdf, kText };

/// The format the extension of `path` asks for; none for any other name.
std::optional<PageFormat> page_format_of(std::string_view path);
/// The drawing format the extension of `path` asks for (.pdf, .svg, .png in any letter case).
std::optional<DrawingFormat> drawing_format_of(std::string_view path);

/// How the pages are put out: the PDF's title and creator and its sheets (text has neither).
struct PageOutput {
  PdfInfo info;
  PaperSize paper = PaperSize::kLetter;
};

/// The bytes of the output file. Throws PdfError when a PDF cannot be made.
std::string render_pages(const std::vector<PaperPage>& pages, PageFormat format, const PageOutput& output);

/// Renders the pages in the format `path` asks for and writes them there as a whole. Throws
/// PdfError or CommandFileError; the path must have a format (page_format_of).
void write_pages(CommandFiles& files, const std::string& path, const std::vector<PaperPage>& pages,
                 const PageOutput& output);

}  // namespace frontend
