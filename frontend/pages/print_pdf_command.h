#pragma once
// `PROGRAM print-pdf [FILE] -o OUT.pdf|OUT.txt [--paper a4|letter]`, the same in both
// programs: a printer file (LPT1.TXT of the current directory when none is named) laid out
// on 66-line forms as the printer would put it, a new form at each form feed, written as a
// PDF or as UTF-8 text by the output's extension.

#include <string_view>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"
#include "frontend/pages/paper_size.h"

namespace frontend {

/// The command's line in a program's table; `run` hands run_print_pdf_command the
/// program's name, its files and the system's paper.
Command print_pdf_command(CommandFunction run);

/// `args` are the arguments after the command's name; `system` gives the paper when
/// --paper does not. Returns kExitSuccess when the output is written; throws UsageError
/// for bad usage, CommandFailure or CommandFileError when the printer file or the output
/// failed (naming the file and the reason; no output is left).
int run_print_pdf_command(std::string_view program, const std::vector<std::string>& args, CommandFiles& files,
                          const SystemPaper& system);

}  // namespace frontend
