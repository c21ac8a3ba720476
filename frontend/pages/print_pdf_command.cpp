#include "frontend/pages/print_pdf_command.h"

#include <filesystem>

#include "frontend/console/errors.h"
#include "frontend/files/printer.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/pages/command_options.h"
#include "frontend/pages/page_formats.h"

namespace frontend {

namespace {

constexpr OptionSpec kOptions[] = {{'o', "output", true}, {'h', "help", false}};

void show_usage(std::string_view program, std::ostream& out) {
  out << "Usage: " << program << " print-pdf [FILE] -o OUT.pdf|OUT.txt\n"
      << "Lays a printer file (default " << kPrinterFileName
      << " in the current directory) out on pages as the\n"
         "printer would: 80 columns, 66 lines to a page of continuous form, a new page at a\n"
         "form feed; PC characters become their Unicode glyphs. OUT.pdf gives a PDF (US Letter),\n"
         "OUT.txt UTF-8 text with a form feed between pages.\n"
         "  -o, --output FILE  the file to write; its extension chooses the format\n"
         "  -h, --help         show this text\n";
}

// Whether two paths name the same file as far as their text tells.
bool same_path(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// The whole printer file, read without ever opening it for writing.
std::string read_printer_file(Disk& disk, const std::string& name) {
  ReadOnlyDisk read_only(disk);
  const std::unique_ptr<DiskFile> file = read_only.open(name, OpenHow::kMustExist);
  std::string bytes(file->size(), '\0');
  bytes.resize(file->read_at(0, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

}  // namespace

int run_print_pdf_command(std::string_view program, const std::vector<std::string>& args, CommandFiles& files,
                          std::ostream& out, std::ostream& err) {
  const std::string prefix = std::string(program) + " print-pdf: ";
  std::string name;
  std::string output;
  try {
    const CommandArgs parsed = parse_command_args(args, kOptions);
    if (parsed.has("help")) {
      show_usage(program, out);
      return 0;
    }
    if (parsed.operands.size() > 1) throw UsageError("more than one printer file named");
    name = parsed.operands.empty() ? kPrinterFileName : parsed.operands[0];
    output = parsed.value("output");
    if (output.empty()) throw UsageError("no output file named (-o OUT.pdf or -o OUT.txt)");
    if (!page_format_of(output)) throw UsageError("the output file must end in .pdf or .txt");
  } catch (const UsageError& e) {
    err << prefix << e.what() << '\n';
    return 2;
  }
  try {
    const std::unique_ptr<Disk> disk = files.directory("");
    // The printer file is found in any letter case; the output must not replace it.
    if (same_path(disk->resolve(name), output)) {
      err << prefix << "the output file is the printer file itself\n";
      return 2;
    }
    Paper paper;
    paper.send(read_printer_file(*disk, name));
    const std::vector<PaperPage> pages = paper.pages();
    if (pages.empty()) {
      err << prefix << name << ": nothing to print (the file is empty)\n";
      return 1;
    }
    write_pages(files, output, pages, {name, std::string(program) + " print-pdf"});
  } catch (const RunError& e) {
    err << prefix << name << ": " << error_reason(e.code()) << '\n';
    return 1;
  } catch (const std::runtime_error& e) {  // CommandFileError, PdfError
    err << prefix << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace frontend
