#pragma once
// `PROGRAM print-pdf [FILE] -o OUT.pdf|OUT.txt`, the same in both programs: a printer file
// (LPT1.TXT of the current directory when none is named) laid out on 66-line forms as the
// printer would put it, written as a PDF or as UTF-8 text by the output's extension.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/pages/command_files.h"

namespace frontend {

/// `args` are the arguments after the subcommand's name. Returns 0 when the output was
/// written (or --help shown), 1 when the printer file or the output failed (one line on
/// `err` naming the file and the reason; no output file is left), 2 for bad usage.
int run_print_pdf_command(std::string_view program, const std::vector<std::string>& args, CommandFiles& files,
                          std::ostream& out, std::ostream& err);

}  // namespace frontend
