#pragma once
// Commands run as the programs run them, through the command line's dispatcher: the real
// programs on the real file system (the directory -C changes to is left again), or one
// command on in-memory files, with the same options, help, messages and exit statuses.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/testing/memory_command_files.h"

namespace testing_support {

struct CommandOutcome {
  int status = 0;
  std::string out;
  std::string err;
};

/// Runs `PROGRAM ARGS...` of a program's command line in the current directory.
inline CommandOutcome run_program(const frontend::CommandLineProgram& program,
                                  const std::vector<std::string>& args) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::ostringstream out, err;
  CommandOutcome outcome;
  outcome.status = frontend::run_command_line(program, args, out, err);
  std::filesystem::current_path(here);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

/// The files an in-memory command works on while run_in_memory runs it.
inline frontend::MemoryCommandFiles* memory_command_files = nullptr;

/// Runs `PROGRAM COMMAND ARGS...` of a program whose only command is `command`; its
/// function finds `files` in memory_command_files.
inline CommandOutcome run_in_memory(std::string_view program, const frontend::Command& command,
                                    const std::vector<std::string>& args,
                                    frontend::MemoryCommandFiles& files) {
  const frontend::Command commands[] = {command};
  const frontend::CommandLineProgram line{program, "mtmstat", "0", "", "", commands};
  std::vector<std::string> all = {std::string(command.name)};
  all.insert(all.end(), args.begin(), args.end());
  memory_command_files = &files;
  CommandOutcome outcome = run_program(line, all);
  memory_command_files = nullptr;
  return outcome;
}

}  // namespace testing_support
