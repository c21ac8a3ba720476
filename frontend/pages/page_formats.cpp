#include "frontend/pages/page_formats.h"

#include "frontend/files/disk.h"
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

// Opens the output, hands `feed` the writer of its format, and commits.
void write_forms(CommandFiles& files, const std::string& path, size_t count, const PageOutput& output,
                 const std::function<void(FormSink&)>& feed) {
  const std::unique_ptr<OutputStream> out = files.open_output(path);
  if (page_format_of(path).value() == PageFormat::kPdf) {
    PdfPages pdf(*out, output.info, output.paper, count);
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
