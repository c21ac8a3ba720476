#pragma once
// How a program starts: without arguments, or with only --graphics=MODE, the interactive
// program in the terminal; with any other arguments the program's command-line tool, a
// separate executable beside it (LIBEXECDIR/mtmstat/PROGRAM-commands). The interactive
// program so loads none of the libraries its commands need (spreadsheets, PDF), and
// starts as fast as it can.

#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// Runs the program for its command line: `argv[0]` names it (its tool is
/// "<name>-commands"). Returns the exit status; an unknown --graphics word is one line on
/// standard error and status 2, a tool that cannot be started one line and status 1.
int start_program(int argc, char** argv, const ProgramProfile& profile, void (*run)(Runtime&));

}  // namespace frontend
