#pragma once
// The two forms an output of pages takes, chosen by the output file's name: ".pdf" a PDF
// document on A4 or Letter sheets, ".txt" UTF-8 text with form feeds between pages (any
// letter case; the text has no margin line and no sheet size). Pages are written as they
// are laid out, so that only one form is held at a time.

#include <functional>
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

/// A printout put onto the paper it is handed; it prints the same each time it is called.
using Printout = std::function<void(Paper&)>;

/// The number of forms the printout fills (laid out and dropped, one at a time).
size_t count_forms(const Printout& print);

/// Lays the printout out again and writes its `count` forms (as count_forms gave) in the
/// format `path` asks for, each as it is laid out; the output appears complete or not at
/// all. Throws PdfError, CommandFileError, or what the printout throws; the path must have
/// a format (page_format_of).
void write_pages(CommandFiles& files, const std::string& path, const Printout& print, size_t count,
                 const PageOutput& output);

/// Writes forms laid out before.
void write_pages(CommandFiles& files, const std::string& path, const std::vector<PaperPage>& pages,
                 const PageOutput& output);

}  // namespace frontend
