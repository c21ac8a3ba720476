#pragma once
// What every dialogue of a program works with: the console, the file table and the
// printer. The program owns them for its whole run.

#include "frontend/console.h"
#include "frontend/files.h"
#include "frontend/printer.h"

namespace frontend {

enum class Program { kMtmanal, kStatanal };

/// Where control goes when a module has finished.
enum class Next { kMainMenu, kProjectPrompt, kQuit };

struct Runtime {
  Program program;
  Console& console;
  FileTable& files;
  Printer& printer;
};

}  // namespace frontend
