#include "frontend/pages/print_pdf_command.h"

#include <algorithm>
#include <filesystem>

#include "frontend/console/errors.h"
#include "frontend/files/printer.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/pages/page_formats.h"

namespace frontend {

namespace {

constexpr CommandOption kOptions[] = {
    {"output", 'o', "FILE", "the file to write; .pdf or .txt chooses the format"},
    kPaperOption,
};

// Whether two paths name the same file as far as their text tells.
bool same_path(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

constexpr size_t kPieceSize = 64 * 1024;

// Sends the printer file's first `size` bytes (its size when it was opened) to the paper in
// pieces; a file that has lost bytes since then fails, so that every pass sees the same.
void print_file(DiskFile& file, uint64_t size, Paper& paper, const std::string& name) {
  std::string piece(kPieceSize, '\0');
  for (uint64_t at = 0; at < size;) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kPieceSize, size - at));
    const size_t got = file.read_at(at, reinterpret_cast<uint8_t*>(piece.data()), wanted);
    if (got == 0) throw CommandFailure(name + ": the file was cut short while it was read");
    paper.send(std::string_view(piece).substr(0, got));
    at += got;
  }
}

}  // namespace

Command print_pdf_command(CommandFunction run) {
  static const std::string summary = std::string("Lays a printer file (default ") + kPrinterFileName +
                                     " of the current directory) out on pages as the printer would, and "
                                     "writes them as a PDF or as UTF-8 text.";
  return {"print-pdf",
          "[FILE] -o OUT.pdf|OUT.txt [--paper a4|letter]",
          summary,
          kOptions,
          run,
          "The pages are 80 columns and 66 lines of continuous form, a new page at a form feed; PC "
          "characters become their Unicode glyphs. OUT.pdf gives a PDF, one sheet of A4 or US Letter to "
          "a page with \"page k of n\" in its bottom margin; OUT.txt UTF-8 text with a form feed between "
          "pages. The printer file is only read."};
}

int run_print_pdf_command(std::string_view program, const std::vector<std::string>& args, CommandFiles& files,
                          const SystemPaper& system) {
  const ParsedArguments parsed = parse_arguments(args, kOptions);
  const PaperSize paper_size = chosen_paper_size(parsed, system);
  if (parsed.operands.size() > 1) throw UsageError("more than one printer file named");
  const std::string name = parsed.operands.empty() ? kPrinterFileName : parsed.operands[0];
  const std::string output = parsed.value_or("output", "");
  if (output.empty()) throw UsageError("no output file named (-o OUT.pdf or -o OUT.txt)");
  if (!page_format_of(output)) throw UsageError("the output file must end in .pdf or .txt");
  const std::unique_ptr<Disk> disk = files.current_directory();
  files.add_input(disk->resolve(name));
  // The printer file is found in any letter case; the output must not replace it.
  if (same_path(disk->resolve(name), output)) throw UsageError("the output file is the printer file itself");
  // Read without ever opening it for writing, twice: a first pass counts the forms for the
  // PDF's "page k of n".
  try {
    ReadOnlyDisk read_only(*disk);
    const std::unique_ptr<DiskFile> file = read_only.open(name, OpenHow::kMustExist);
    const uint64_t size = file->size();
    const Printout print = [&](Paper& paper) { print_file(*file, size, paper, name); };
    const size_t forms = count_forms(print);
    if (forms == 0) throw CommandFailure(name + ": nothing to print (the file is empty)");
    write_pages(files, output, print, forms, {{name, std::string(program) + " print-pdf"}, paper_size});
  } catch (const RunError& e) {
    throw CommandFailure(error_message(name, e.code()));
  }
  return kExitSuccess;
}

}  // namespace frontend
