#include "frontend/pages/page_formats.h"

#include "frontend/files/disk.h"
#include "frontend/pages/pdf_pages_plugin.h"
#include "frontend/pages/text_pages.h"

namespace frontend {

namespace {
bool has_extension(std::string_view path, std::string_view extension) {
  return path.size() > extension.size() &&
         same_name_ignoring_case(path.substr(path.size() - extension.size()), extension);
}
}  // namespace

std::optional<PageFormat> page_format_of(std::string_view path) {
  if (has_extension(path, ".pdf")) return PageFormat::kPdf;
  if (has_extension(path, ".txt")) return PageFormat::kText;
  return std::nullopt;
}

std::optional<DrawingFormat> drawing_format_of(std::string_view path) {
  if (has_extension(path, ".pdf")) return DrawingFormat::kPdf;
  if (has_extension(path, ".svg")) return DrawingFormat::kSvg;
  if (has_extension(path, ".png")) return DrawingFormat::kPng;
  return std::nullopt;
}

std::string render_pages(const std::vector<PaperPage>& pages, PageFormat format, const PageOutput& output) {
  return format == PageFormat::kPdf ? pdf_pages_plugin().pdf_of_pages(pages, output.info, output.paper)
                                    : text_of_pages(pages);
}

void write_pages(CommandFiles& files, const std::string& path, const std::vector<PaperPage>& pages,
                 const PageOutput& output) {
  files.write_whole(path, render_pages(pages, page_format_of(path).value(), output));
}

}  // namespace frontend
