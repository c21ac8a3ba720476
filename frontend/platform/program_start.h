#pragma once
// How a program starts: without arguments, or with only --graphics=MODE and the program's
// own start options, the interactive program in the terminal; with any other arguments its
// command line, in the same process. The commands that need a heavy library (spreadsheets,
// PDF) load it as a plugin when they run, so neither the interactive program nor the other
// commands load it.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/dialogues/program_profile.h"
#include "frontend/dialogues/runtime.h"

namespace frontend {

/// A program's own option of the interactive start: `--NAME VALUE` or `--NAME=VALUE` when
/// it takes a value, else `--NAME` alone.
struct StartOption {
  std::string_view name;
  bool takes_value = false;
};

/// The start options given, in order: name and value (empty for one without a value).
using StartArguments = std::vector<std::pair<std::string, std::string>>;

/// The arguments after the program's name as start options (--graphics among them), or
/// nullopt when any argument is not one: then the command line is meant.
std::optional<StartArguments> start_arguments(const std::vector<std::string>& args,
                                              std::span<const StartOption> options);

/// What a program makes of its start options: the run, or none and the exit status after
/// saying why on standard error.
struct PreparedRun {
  std::function<void(Runtime&)> run;
  int status = 0;
};
using PrepareRun = std::function<PreparedRun(const StartArguments& program_options)>;

/// Runs the program for its command line: the interactive `run` with `profile`, or the
/// command line `commands` on standard output and error. Returns the exit status; an
/// unknown --graphics word is one line on standard error and status 2.
int start_program(int argc, char** argv, const ProgramProfile& profile, void (*run)(Runtime&),
                  const CommandLineProgram& commands);

/// As above, with the program's own start `options`: `prepare` gets those given (not
/// --graphics) and makes the run.
int start_program(int argc, char** argv, const ProgramProfile& profile, std::span<const StartOption> options,
                  const PrepareRun& prepare, const CommandLineProgram& commands);

}  // namespace frontend
