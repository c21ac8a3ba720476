#include "frontend/pages/page_formats.h"

#include <memory>

#include "frontend/files/disk.h"
#include "frontend/pages/pdf_pages_plugin.h"
#include "frontend/pages/text_pages.h"

namespace frontend {

namespace {

bool has_extension(std::string_view path, std::string_view extension) {
  return path.size() > extension.size() &&
         same_name_ignoring_case(path.substr(path.size() - extension.size()), extension);
}

class FormCounter : public FormSink {
 public:
  void take(const PaperPage&) override { ++count; }
  size_t count = 0;
};

// Forms drawn as the sheets of the plugin's streaming PDF, "page k of n" of the `count`
// announced.
class PdfForms : public FormSink {
 public:
  PdfForms(OutputStream& out, const PageOutput& output, size_t count)
      : sheet_(sheet_size(output.paper)),
        count_(count),
        document_(pdf_pages_plugin().pdf_sheet_document([&out](std::string_view bytes) { out.write(bytes); },
                                                        sheet_, output.info)) {}

  void take(const PaperPage& form) override {
    if (taken_ == count_) throw PdfError("more pages than were counted");
    ++taken_;
    document_->add_sheet(pdf_pages_plugin().form_sheet(form, taken_, count_, sheet_));
  }

  /// Ends the document; the forms taken must be the `count` announced.
  void finish() {
    if (taken_ != count_) throw PdfError("fewer pages than were counted");
    document_->finish();
  }

 private:
  SheetSize sheet_;
  size_t count_;
  size_t taken_ = 0;
  std::unique_ptr<SheetDocument> document_;
};

// Opens the output, hands `feed` the writer of its format, and commits.
void write_forms(CommandFiles& files, const std::string& path, size_t count, const PageOutput& output,
                 const std::function<void(FormSink&)>& feed) {
  const std::unique_ptr<OutputStream> out = files.open_output(path);
  if (page_format_of(path).value() == PageFormat::kPdf) {
    PdfForms pdf(*out, output, count);
    feed(pdf);
    pdf.finish();
  } else {
    TextPages text(*out);
    feed(text);
  }
  out->commit();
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

size_t count_forms(const Printout& print) {
  FormCounter counter;
  Paper paper(counter);
  print(paper);
  paper.finish();
  return counter.count;
}

void write_pages(CommandFiles& files, const std::string& path, const Printout& print, size_t count,
                 const PageOutput& output) {
  write_forms(files, path, count, output, [&print](FormSink& sink) {
    Paper paper(sink);
    print(paper);
    paper.finish();
  });
}

void write_pages(CommandFiles& files, const std::string& path, const std::vector<PaperPage>& pages,
                 const PageOutput& output) {
  write_forms(files, path, pages.size(), output, [&pages](FormSink& sink) {
    for (const PaperPage& page : pages) sink.take(page);
  });
}

}  // namespace frontend
