#pragma once
// The programs' own command interpreter. It runs exactly the command lines the programs
// hand it: "TYPE name" (the file's text written to the screen from the cursor),
// "TYPE name|MORE" (the same, one screenful at a time), "CD path" with a DOS path, and
// the name of a program to start. It parses every line itself and never hands anything to
// a shell: a name is only ever a name. File reads, directory changes and program starts go
// through CommandSeam, which has a posix implementation and an in-memory fake.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/console/console.h"

namespace frontend {

/// What an attempt to start a program came to.
enum class ProgramStart {
  kRan,           ///< it ran and has ended
  kNotFound,      ///< no such program in the program directory
  kNotStartable,  ///< it is there but cannot be run (no permission, not a program)
};

class CommandSeam {
 public:
  virtual ~CommandSeam() = default;
  /// Called before every command line. Raises a RunError when no command line can be run
  /// at all (error 7: no memory to load the interpreter).
  virtual void load_interpreter() {}
  /// The text of a file. A plain name is looked for in the current directory first, then
  /// in the data directory beside the programs; a name with a "/" only where it says.
  /// Letter case is ignored when no file has the exact name. Nothing when it cannot be read.
  virtual std::optional<std::string> read_text_file(const std::string& name) = 0;
  /// Makes `path` ("/"-separated, absolute or relative to the current directory, letter
  /// case ignored where no exact match exists) the current directory. False when there is
  /// no such directory; the current directory is then unchanged.
  virtual bool change_directory(const std::string& path) = 0;
  /// The directory that "\KEYDRAW" stands for: where programs are started from.
  virtual std::string program_directory() = 0;
  /// The directory that "\TIRSO" stands for: the one current when the program started.
  virtual std::string home_directory() = 0;
  /// Starts the program `name` of the program directory (letter case ignored) with
  /// `arguments`, in the current directory, and waits until it has ended.
  virtual ProgramStart start_program(const std::string& name, const std::vector<std::string>& arguments) = 0;
};

class CommandInterpreter {
 public:
  explicit CommandInterpreter(CommandSeam& seam) : seam_(seam) {}

  /// Runs one command line and returns when it has finished. Output and messages are
  /// written to the console from the cursor, scrolling as they go.
  void run(Console& console, std::string_view command_line);

  /// The host path a DOS path stands for: "\KEYDRAW" and "\TIRSO" (any letter case, an
  /// optional drive "C:" before them) lead to the seam's directories, a path without a
  /// leading "\" is relative to the current directory. Nothing for any other root.
  std::optional<std::string> host_path(std::string_view dos_path);

 private:
  void type_file(Console& console, std::string_view name, bool paged);
  void change_directory(Console& console, std::string_view path);
  void start_program(Console& console, std::string_view name, const std::vector<std::string>& arguments);

  CommandSeam& seam_;
};

/// Rows of text in one screenful of the MORE page filter; its prompt takes the next row.
inline constexpr int kMorePageRows = 23;
inline constexpr const char* kMorePrompt = "-- More --";

}  // namespace frontend
