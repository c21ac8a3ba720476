#pragma once
// The command line of a program, after GNU conventions: options before a command (-C DIR,
// --help, --version), then a command from the program's table and its arguments. Each
// command declares its options; "--opt value", "--opt=value", "-o value", "-ovalue" and
// "--" (the end of the options) are understood the same way everywhere. A command runs
// without a terminal and never asks anything.

#include <map>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// An option of a command. `short_name` 0: no one-letter form; `value_name` empty: a flag.
struct CommandOption {
  std::string_view long_name;
  char short_name;
  std::string_view value_name;
  std::string_view help;
};

/// Runs a command with the arguments after its name (-C DIR already acted on and taken
/// out); returns kExitSuccess, kExitFailure or kExitUsage.
using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// One line of a program's table of commands.
struct Command {
  std::string_view name;
  std::string_view synopsis;  ///< what follows the name in the usage line
  std::string_view summary;   ///< one or two sentences for the help texts (wrapped there)
  std::span<const CommandOption> options;
  CommandFunction run;
  /// Paragraphs shown after the options in the command's help, one a line (wrapped there);
  /// a paragraph that begins with a blank is shown as it stands (a formula, an example).
  std::string_view details = {};
};

struct CommandLineProgram {
  std::string_view name;
  std::string_view package;
  std::string_view version;
  std::string_view summary;      ///< the help text's first paragraph
  std::string_view interactive;  ///< what the program does without arguments (a paragraph)
  std::span<const Command> commands;
};

/// A bad argument: the command line asks for something the program does not offer. A
/// command may throw it; the message is shown as "PROGRAM COMMAND: message".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A command that could not be done (a missing or unreadable file, an unwritable output);
/// shown as "PROGRAM COMMAND: message", exit status 1.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Arguments sorted by a command's options: operands in order, every value of each option
/// given (by long name, in order), and the flags given. An option given twice counts once,
/// with its last value, unless the command asks for all of them.
struct ParsedArguments {
  std::vector<std::string> operands;
  std::map<std::string, std::vector<std::string>, std::less<>> values;
  std::vector<std::string> flags;

  bool has(std::string_view long_name) const;
  /// The option's last value, or `fallback` when it was not given.
  std::string value_or(std::string_view long_name, std::string_view fallback) const;
  /// Every value of the option, in the order given (an option that may be repeated).
  std::vector<std::string> all(std::string_view long_name) const;
};

/// Sorts `args` by `options`. Throws UsageError with the GNU wording ("unrecognized option
/// '--foo'", "option requires an argument -- 'o'", ...).
ParsedArguments parse_arguments(const std::vector<std::string>& args, std::span<const CommandOption> options);

/// Runs a command line (the arguments after the program name, at least one): --help and
/// --version print to `out`; a command runs from the program's table after -C DIR; a bad
/// argument is one line on `err` with exit status 2, a bad DIR one line with status 1.
/// Control bytes written to `err` are shown escaped, and `out` is checked at the end (see
/// command_streams.h): an output that failed gives "write error" and exit status 1.
int run_command_line(const CommandLineProgram& program, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err);

}  // namespace frontend
