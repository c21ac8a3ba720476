#pragma once
// How a program starts: without arguments, or with only --graphics=MODE, the interactive
// program in the terminal; with any other arguments its command line, in the same process.
// The commands that need a heavy library (spreadsheets, PDF) load it as a plugin when they
// run, so neither the interactive program nor the other commands load it.

#include "frontend/command_line/command_line.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Runs the program for its command line: the interactive `run` with `profile`, or the
/// command line `commands` on standard output and error. Returns the exit status; an
/// unknown --graphics word is one line on standard error and status 2.
int start_program(int argc, char** argv, const ProgramProfile& profile, void (*run)(Runtime&),
                  const CommandLineProgram& commands);

}  // namespace frontend
