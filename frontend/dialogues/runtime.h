#pragma once
// What every dialogue of a program works with: the console, the file table, the printer
// and the command interpreter. The program owns them for its whole run.

#include <string>
#include <string_view>

#include "frontend/console/console.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"

namespace frontend {

class CommandInterpreter;

/// Who makes a program's changes, for the records that keep them: the login name and host,
/// the program and its version. The composition root fills it in; tests use a fixed one.
struct ChangeAuthor {
  std::string user;
  std::string host;
  std::string program;
  std::string version;
};

/// Where control goes when a module has finished.
enum class Next { kMainMenu, kProjectPrompt, kQuit };

struct Runtime {
  const ProgramProfile& profile;
  Console& console;
  FileTable& files;
  Printer& printer;
  /// Runs the help, table and sketch program command lines; none means that no command
  /// line can be run (error 7).
  CommandInterpreter* interpreter = nullptr;
  ChangeAuthor author{};
};

/// Runs a command line through the program's interpreter. A runtime without one cannot
/// load the interpreter: error 7.
void run_command(Runtime& rt, std::string_view command_line);

}  // namespace frontend
