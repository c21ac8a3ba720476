#include "frontend/command_line/command_line.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "frontend/command_line/command_streams.h"

namespace frontend {

namespace {

// Options every command takes besides its own.
constexpr CommandOption kCommonOptions[] = {
    {"", 'C', "DIR", "change to DIR before anything else"},
    {"help", 0, "", "show this text and exit"},
};

std::string key_of(const CommandOption& option) {
  return option.long_name.empty() ? std::string(1, option.short_name) : std::string(option.long_name);
}

// One option or operand as it stood on the command line: arguments [first, last).
struct Item {
  size_t first = 0;
  size_t last = 0;
  const CommandOption* option = nullptr;  // null: an operand
  std::string value;
};

// Splits arguments into options and operands, GNU style: options and operands may mix,
// "--" ends the options, "-" alone is an operand, one-letter flags may be grouped.
class Tokenizer {
 public:
  Tokenizer(const std::vector<std::string>& args, std::vector<std::span<const CommandOption>> tables)
      : args_(args), tables_(std::move(tables)) {}

  std::vector<Item> items() {
    std::vector<Item> items;
    bool options_ended = false;
    for (size_t i = 0; i < args_.size();) {
      const std::string& arg = args_[i];
      if (options_ended || arg.size() < 2 || arg[0] != '-') {
        items.push_back({i, i + 1, nullptr, arg});
        ++i;
      } else if (arg == "--") {
        options_ended = true;
        ++i;
      } else if (arg[1] == '-') {
        i = long_option(i, items);
      } else {
        i = short_options(i, items);
      }
    }
    return items;
  }

 private:
  const CommandOption* find(auto matches) const {
    for (const auto& table : tables_) {
      for (const CommandOption& option : table) {
        if (matches(option)) return &option;
      }
    }
    return nullptr;
  }

  size_t long_option(size_t i, std::vector<Item>& items) {
    const std::string& arg = args_[i];
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const CommandOption* option =
        find([&](const CommandOption& o) { return !o.long_name.empty() && o.long_name == name; });
    if (option == nullptr) throw UsageError("unrecognized option '" + arg + "'");
    if (option->value_name.empty()) {
      if (equals != std::string::npos) throw UsageError("option '--" + name + "' doesn't allow an argument");
      items.push_back({i, i + 1, option, ""});
      return i + 1;
    }
    if (equals != std::string::npos) {
      items.push_back({i, i + 1, option, arg.substr(equals + 1)});
      return i + 1;
    }
    if (i + 1 >= args_.size()) throw UsageError("option '--" + name + "' requires an argument");
    items.push_back({i, i + 2, option, args_[i + 1]});
    return i + 2;
  }

  size_t short_options(size_t i, std::vector<Item>& items) {
    const std::string& arg = args_[i];
    for (size_t k = 1; k < arg.size(); ++k) {
      const char letter = arg[k];
      const CommandOption* option = find([&](const CommandOption& o) { return o.short_name == letter; });
      if (option == nullptr) throw UsageError(std::string("invalid option -- '") + letter + "'");
      if (option->value_name.empty()) {
        items.push_back({i, i + 1, option, ""});
        continue;
      }
      if (k + 1 < arg.size()) {
        items.push_back({i, i + 1, option, arg.substr(k + 1)});
        return i + 1;
      }
      if (i + 1 >= args_.size())
        throw UsageError(std::string("option requires an argument -- '") + letter + "'");
      items.push_back({i, i + 2, option, args_[i + 1]});
      return i + 2;
    }
    return i + 1;
  }

  const std::vector<std::string>& args_;
  std::vector<std::span<const CommandOption>> tables_;
};

// Changes the current directory; a directory that cannot be entered fails the command.
void change_directory(const std::string& dir) {
  std::error_code error;
  std::filesystem::current_path(dir, error);
  if (error) throw CommandFailure("cannot change to directory '" + dir + "': " + error.message());
}

// Help lines are at most 79 columns, so that an 80-column terminal never wraps them.
constexpr size_t kHelpWidth = 79;

// Stands for a blank that wrapping does not break at.
constexpr char kNoBreak = '\x01';

// A synopsis with each option kept on one line with its value: "[--seed S]", "-o FILE".
std::string bind_option_values(std::string_view synopsis) {
  std::string bound(synopsis);
  for (size_t blank = bound.find(' '); blank != std::string::npos; blank = bound.find(' ', blank + 1)) {
    const size_t word = bound.find_last_of(" \x01", blank - 1) + 1;  // npos + 1 is 0
    const size_t dash = bound.find_first_not_of("[(", word);
    const char next = blank + 1 < bound.size() ? bound[blank + 1] : '-';
    if (dash < blank && bound[dash] == '-' &&
        std::string_view("])").find(bound[blank - 1]) == std::string::npos &&
        std::string_view("-[(|").find(next) == std::string::npos) {
      bound[blank] = kNoBreak;
    }
  }
  return bound;
}

// The pieces of `text` between its `separator`s, empty ones included; nothing after a
// separator that ends the text.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
  std::vector<std::string_view> found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    found.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return found;
}

// Words of `text` in lines of at most kHelpWidth columns. The first line goes on from
// `column` (0: a new line, after `indent` blanks); the others begin after `indent` blanks.
void write_wrapped(std::ostream& out, std::string_view text, size_t indent, size_t column = 0) {
  if (column == 0) {
    out << std::string(indent, ' ');
    column = indent;
  }
  bool line_has_words = false;
  for (const std::string_view word : pieces(text, ' ')) {
    if (word.empty()) continue;
    if (line_has_words && column + 1 + word.size() > kHelpWidth) {
      out << '\n' << std::string(indent, ' ');
      column = indent;
      line_has_words = false;
    }
    if (line_has_words) {
      out << ' ';
      ++column;
    }
    std::string shown(word);
    std::replace(shown.begin(), shown.end(), kNoBreak, ' ');
    out << shown;
    column += word.size();
    line_has_words = true;
  }
  out << '\n';
}

// Paragraphs one a line, a blank line before each; one that begins with a blank as it stands.
void write_paragraphs(std::ostream& out, std::string_view text) {
  for (const std::string_view paragraph : pieces(text, '\n')) {
    out << '\n';
    if (paragraph.starts_with(' ')) {
      out << paragraph << '\n';
    } else {
      write_wrapped(out, paragraph, 0);
    }
  }
}

std::string option_label(const CommandOption& option) {
  std::string label;
  if (option.short_name != 0) label += std::string("-") + option.short_name;
  if (!option.long_name.empty()) label += (label.empty() ? "--" : ", --") + std::string(option.long_name);
  if (!option.value_name.empty()) label += " " + std::string(option.value_name);
  return label;
}

// The width of the labels' column: the longest label and two blanks, at least 20.
size_t label_width(std::initializer_list<std::span<const CommandOption>> tables) {
  size_t width = 20;
  for (const auto& table : tables) {
    for (const CommandOption& option : table) width = std::max(width, option_label(option).size() + 2);
  }
  return width;
}

void write_options(std::ostream& out, std::span<const CommandOption> options, size_t width) {
  for (const CommandOption& option : options) {
    std::string label = "  " + option_label(option);
    label.resize(2 + width, ' ');
    out << label;
    write_wrapped(out, option.help, 2 + width, label.size());
  }
}

void write_help(const CommandLineProgram& program, std::ostream& out) {
  out << "Usage: " << program.name << " [-C DIR] [COMMAND [ARGUMENTS]]\n";
  write_wrapped(out, program.summary, 0);
  out << '\n';
  write_wrapped(out, program.interactive, 0);
  if (!program.commands.empty()) {
    out << "\nCommands:\n";
    for (const Command& command : program.commands) {
      out << "  " << command.name << ' ';
      write_wrapped(out, bind_option_values(command.synopsis), 4 + command.name.size(),
                    3 + command.name.size());
      write_wrapped(out, command.summary, 6);
    }
  }
  out << "\nOptions:\n";
  constexpr CommandOption kProgramOptions[] = {
      {"", 'C', "DIR", "change to DIR before running the command"},
      {"help", 0, "", "show this text and exit"},
      {"version", 0, "", "show the version and exit"},
  };
  write_options(out, kProgramOptions, label_width({kProgramOptions}));
  if (!program.commands.empty()) {
    out << "\n'" << program.name << " COMMAND --help' shows the options of a command.\n";
  }
  out << "Exit status: 0 done, 1 failed, 2 bad usage. See " << program.name << "(1).\n";
}

void write_command_help(const CommandLineProgram& program, const Command& command, std::ostream& out) {
  const std::string usage = "Usage: " + std::string(program.name) + ' ' + std::string(command.name) + ' ';
  out << usage;
  write_wrapped(out, bind_option_values(std::string(command.synopsis) + " [-C DIR]"), usage.size(),
                usage.size());
  write_wrapped(out, command.summary, 0);
  out << "\nOptions:\n";
  const size_t width = label_width({command.options, kCommonOptions});
  write_options(out, command.options, width);
  write_options(out, kCommonOptions, width);
  write_paragraphs(out, command.details);
}

const Command* find_command(const CommandLineProgram& program, std::string_view name) {
  for (const Command& command : program.commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Runs one command: its -C options are acted on and taken out, --help shows its usage.
int run_command(const CommandLineProgram& program, const Command& command,
                const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string prefix = std::string(program.name) + " " + std::string(command.name) + ": ";
  try {
    std::vector<bool> taken(args.size(), false);
    std::vector<std::string> directories;
    for (const Item& item : Tokenizer(args, {command.options, kCommonOptions}).items()) {
      const std::string key = item.option != nullptr ? key_of(*item.option) : "";
      if (key == "help") {
        write_command_help(program, command, out);
        return kExitSuccess;
      }
      if (key != "C") continue;
      if (args[item.first].rfind("-C", 0) != 0) throw UsageError("option -C must stand on its own");
      directories.push_back(item.value);
      for (size_t i = item.first; i < item.last; ++i) taken[i] = true;
    }
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
      if (!taken[i]) rest.push_back(args[i]);
    }
    for (const std::string& dir : directories) change_directory(dir);
    return command.run(rest, out, err);
  } catch (const UsageError& error) {
    err << prefix << error.what() << " (try '" << program.name << ' ' << command.name << " --help')\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    err << prefix << error.what() << '\n';
    return kExitFailure;
  }
}

// "PROGRAM --help" shows the program's help, "PROGRAM --help COMMAND" the command's (the
// first operand after --help names it).
int write_help_of(const CommandLineProgram& program, const std::vector<std::string>& args, size_t after,
                  std::ostream& out) {
  for (size_t i = after; i < args.size(); ++i) {
    if (args[i] == "-C") {
      ++i;  // its DIR is no command
      continue;
    }
    if (args[i].size() >= 2 && args[i][0] == '-') continue;
    const Command* command = find_command(program, args[i]);
    if (command == nullptr) throw UsageError("unknown command '" + args[i] + "'");
    write_command_help(program, *command, out);
    return kExitSuccess;
  }
  write_help(program, out);
  return kExitSuccess;
}

}  // namespace

bool ParsedArguments::has(std::string_view long_name) const {
  return values.find(long_name) != values.end() ||
         std::find(flags.begin(), flags.end(), long_name) != flags.end();
}

std::string ParsedArguments::value_or(std::string_view long_name, std::string_view fallback) const {
  const auto found = values.find(long_name);
  return found == values.end() ? std::string(fallback) : found->second.back();
}

std::vector<std::string> ParsedArguments::all(std::string_view long_name) const {
  const auto found = values.find(long_name);
  return found == values.end() ? std::vector<std::string>() : found->second;
}

ParsedArguments parse_arguments(const std::vector<std::string>& args,
                                std::span<const CommandOption> options) {
  ParsedArguments parsed;
  for (const Item& item : Tokenizer(args, {options}).items()) {
    if (item.option == nullptr) {
      parsed.operands.push_back(item.value);
    } else if (item.option->value_name.empty()) {
      parsed.flags.push_back(key_of(*item.option));
    } else {
      parsed.values[key_of(*item.option)].push_back(item.value);
    }
  }
  return parsed;
}

namespace {

// The command line with its streams as they are given.
int run_unchecked(const CommandLineProgram& program, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  // --graphics belongs to the interactive program, which takes it on its own; it comes
  // here without its value or beside a command.
  constexpr CommandOption kProgramOptions[] = {
      {"", 'C', "DIR", ""}, {"help", 0, "", ""}, {"version", 0, "", ""}, {"graphics", 0, "MODE", ""}};
  const std::string prefix = std::string(program.name) + ": ";
  // The program's own options end at the first operand: the command's name.
  size_t command_at = 0;
  while (command_at < args.size()) {
    const std::string& arg = args[command_at];
    if (arg == "--") {
      ++command_at;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    const size_t next = arg.size() == 2 && arg == "-C" ? command_at + 2 : command_at + 1;
    const std::vector<std::string> one(args.begin() + static_cast<long>(command_at),
                                       args.begin() + static_cast<long>(std::min(next, args.size())));
    try {
      const ParsedArguments parsed = parse_arguments(one, kProgramOptions);
      if (parsed.has("help")) return write_help_of(program, args, next, out);
      if (parsed.has("version")) {
        out << program.name << " (" << program.package << ") " << program.version << '\n';
        return kExitSuccess;
      }
      if (parsed.has("graphics")) {
        throw UsageError("option '--graphics' is for the interactive program: give it alone");
      }
      change_directory(parsed.value_or("C", "."));
    } catch (const UsageError& error) {
      err << prefix << error.what() << " (try '" << program.name << " --help')\n";
      return kExitUsage;
    } catch (const CommandFailure& error) {
      err << prefix << error.what() << '\n';
      return kExitFailure;
    }
    command_at = next;
  }
  if (command_at >= args.size()) {
    err << prefix << "missing command (try '" << program.name << " --help')\n";
    return kExitUsage;
  }
  const Command* command = find_command(program, args[command_at]);
  if (command == nullptr) {
    err << prefix << "unknown command '" << args[command_at] << "' (try '" << program.name << " --help')\n";
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + static_cast<long>(command_at) + 1, args.end());
  return run_command(program, *command, rest, out, err);
}

}  // namespace

int run_command_line(const CommandLineProgram& program, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err) {
  return run_with_checked_streams(program.name, out, err, [&](std::ostream& printable_err) {
    return run_unchecked(program, args, out, printable_err);
  });
}

}  // namespace frontend
