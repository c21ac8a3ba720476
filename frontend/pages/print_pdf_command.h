#pragma once
// `PROGRAM print-pdf [FILE] -o OUT.pdf|OUT.txt`, the same in both programs: a printer file
// (LPT1.TXT of the current directory when none is named) laid out on 66-line forms as the
// printer would put it, written as a PDF or as UTF-8 text by the output's extension.

#include <string_view>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"

namespace frontend {

/// The command's line in a program's table; `run` hands run_print_pdf_command the
/// program's name and its files.
Command print_pdf_command(CommandFunction run);

/// `args` are the arguments after the command's name. Returns kExitSuccess when the output
/// is written; throws UsageError for bad usage, CommandFailure or CommandFileError when the
/// printer file or the output failed (naming the file and the reason; no output is left).
int run_print_pdf_command(std::string_view program, const std::vector<std::string>& args,
                          CommandFiles& files);

}  // namespace frontend
