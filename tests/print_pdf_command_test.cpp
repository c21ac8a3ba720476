// print-pdf: a printer file laid out on forms as text, its default name, the program's name
// in its messages, and bad input.
#include "frontend/pages/print_pdf_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "command_run.h"
#include "frontend/testing/memory_command_files.h"

namespace frontend {
namespace {

int mtmanal_print_pdf(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return run_print_pdf_command("mtmanal", args, *testing_support::memory_command_files, {});
}

int statanal_print_pdf(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  return run_print_pdf_command("statanal", args, *testing_support::memory_command_files, {});
}

// `PROGRAM print-pdf ARGS...` on in-memory files.
struct PrintRun {
  MemoryCommandFiles files;
  std::ostringstream out;
  std::ostringstream err;

  int run(std::string_view program, const std::vector<std::string>& args) {
    const Command command = print_pdf_command(program == "mtmanal" ? mtmanal_print_pdf : statanal_print_pdf);
    const testing_support::CommandOutcome o = testing_support::run_in_memory(program, command, args, files);
    out << o.out;
    err << o.err;
    return o.status;
  }
};

TEST(PrintPdfCommand, PrinterFileAsText) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  const Case cases[] = {
      {{"-o", "p.txt"}, "p.txt"},  // LPT1.TXT of the current directory
      {{"lpt1.txt", "--output", "P.TXT"}, "P.TXT"},
      {{"--output=p.txt", "--", "LPT1.TXT"}, "p.txt"},
  };
  for (const Case& c : cases) {
    PrintRun r;
    r.files.disk().put("LPT1.TXT",
                       "\r\n RANDOM NUMBER TABLE FOR SAMPLING OF \x81\xB0\r\n    SAMPLE\r\n\fNEXT\r\n");
    EXPECT_EQ(r.run("statanal", c.args), 0) << r.err.str();
    EXPECT_EQ(r.files.outputs().at(c.output),
              "\n RANDOM NUMBER TABLE FOR SAMPLING OF ü░\n    SAMPLE\n\fNEXT\n");
    EXPECT_EQ(r.err.str(), "");
    EXPECT_EQ(r.files.disk().writes(), 0);
  }
}

TEST(PrintPdfCommand, BadInputOneLineAndNoOutput) {
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> args;
    bool printer_file;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"no output",
       "mtmanal",
       {},
       true,
       2,
       "mtmanal print-pdf: no output file named (-o OUT.pdf or -o OUT.txt) (try 'mtmanal print-pdf --help')"},
      {"other format",
       "statanal",
       {"-o", "p.ps"},
       true,
       2,
       "statanal print-pdf: the output file must end in .pdf or .txt (try 'statanal print-pdf --help')"},
      {"two files",
       "mtmanal",
       {"A", "B", "-o", "p.pdf"},
       true,
       2,
       "mtmanal print-pdf: more than one printer file named (try 'mtmanal print-pdf --help')"},
      {"unknown option",
       "statanal",
       {"-x", "-o", "p.pdf"},
       true,
       2,
       "statanal print-pdf: invalid option -- 'x' (try 'statanal print-pdf --help')"},
      {"output onto the printer file",
       "mtmanal",
       {"lpt1.txt", "-o", "./LPT1.TXT"},
       true,
       2,
       "mtmanal print-pdf: the output file is the printer file itself (try 'mtmanal print-pdf --help')"},
      {"unknown paper",
       "statanal",
       {"-o", "p.pdf", "--paper", "legal"},
       true,
       2,
       "statanal print-pdf: unknown paper size 'legal' (a4 or letter) (try 'statanal print-pdf --help')"},
      {"no printer file", "mtmanal", {"-o", "p.pdf"}, false, 1, "mtmanal print-pdf: LPT1.TXT: no such file"},
      {"named file missing",
       "statanal",
       {"OLD.TXT", "-o", "p.pdf"},
       true,
       1,
       "statanal print-pdf: OLD.TXT: no such file"},
  };
  for (const Case& c : cases) {
    PrintRun r;
    if (c.printer_file) r.files.disk().put("LPT1.TXT", "LINE\r\n");
    EXPECT_EQ(r.run(c.program, c.args), c.status) << c.name;
    EXPECT_EQ(r.err.str(), c.message + "\n") << c.name;
    EXPECT_TRUE(r.files.outputs().empty()) << c.name;
  }
}

TEST(PrintPdfCommand, EmptyPrinterFileAndUnwritableOutput) {
  PrintRun empty;
  empty.files.disk().put("LPT1.TXT", "\f");
  EXPECT_EQ(empty.run("mtmanal", {"-o", "p.txt"}), 1);
  EXPECT_EQ(empty.err.str(), "mtmanal print-pdf: LPT1.TXT: nothing to print (the file is empty)\n");
  EXPECT_TRUE(empty.files.outputs().empty());

  PrintRun unwritable;
  unwritable.files.disk().put("LPT1.TXT", "LINE\r\n");
  unwritable.files.fail_writes_with("No space left on device");
  EXPECT_EQ(unwritable.run("mtmanal", {"-o", "p.txt"}), 1);
  EXPECT_EQ(unwritable.err.str(), "mtmanal print-pdf: p.txt: No space left on device\n");
}

TEST(PrintPdfCommand, HelpNamesTheProgram) {
  PrintRun r;
  EXPECT_EQ(r.run("statanal", {"--help"}), 0);
  EXPECT_EQ(r.out.str().rfind("Usage: statanal print-pdf [FILE] -o OUT.pdf|OUT.txt [--paper a4|letter]\n", 0),
            0u);
  EXPECT_NE(r.out.str().find("  --paper a4|letter"), std::string::npos);
  EXPECT_NE(r.out.str().find("  -o, --output FILE"), std::string::npos);
  EXPECT_EQ(r.err.str(), "");
}

}  // namespace
}  // namespace frontend
