#pragma once
// The command interpreter's file reads, directory changes and program starts on the real
// system. Programs are started directly (posix_spawn of the file itself, no shell), with
// the terminal handed over to them while they run.

#include <functional>

#include "frontend/interpreter/command_interpreter.h"

namespace frontend {

/// Where the interpreter finds things.
struct CommandDirectories {
  std::string data;      ///< help texts and tables, looked in after the current directory
  std::string programs;  ///< what "\KEYDRAW" stands for
  std::string home;      ///< what "\TIRSO" stands for
};

/// The directories of an installed or built program, found from the programs' own
/// directory as the install layout places them (by default `../share/mtmstat` for the
/// data and `../libexec/keydraw` for the drawing program), and the directory current at
/// start.
CommandDirectories default_command_directories();

/// Gives the terminal to a started program and takes it back when it has ended.
struct TerminalHandover {
  std::function<void()> release;
  std::function<void()> take_back;
};

class PosixCommandSeam : public CommandSeam {
 public:
  explicit PosixCommandSeam(CommandDirectories directories, TerminalHandover handover = {});

  std::optional<std::string> read_text_file(const std::string& name) override;
  bool change_directory(const std::string& path) override;
  std::string program_directory() override { return directories_.programs; }
  std::string home_directory() override { return directories_.home; }
  ProgramStart start_program(const std::string& name, const std::vector<std::string>& arguments) override;

 private:
  CommandDirectories directories_;
  TerminalHandover handover_;
};

}  // namespace frontend
