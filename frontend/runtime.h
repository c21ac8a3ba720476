#pragma once
// What every dialogue of a program works with: the console, the file table, the printer
// and the command interpreter. The program owns them for its whole run.

#include "frontend/console.h"
#include "frontend/files.h"
#include "frontend/printer.h"

namespace frontend {

class CommandInterpreter;

enum class Program { kMtmanal, kStatanal };

/// Where control goes when a module has finished.
enum class Next { kMainMenu, kProjectPrompt, kQuit };

struct Runtime {
  Program program;
  Console& console;
  FileTable& files;
  Printer& printer;
  /// Runs the help, table and sketch program command lines; none means that no command
  /// line can be run (error 7).
  CommandInterpreter* interpreter = nullptr;
};

}  // namespace frontend
