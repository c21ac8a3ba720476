#include "frontend/platform/program_start.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "frontend/command_line/pixel_modes.h"
#include "frontend/platform/install_paths.h"
#include "frontend/platform/terminal_program.h"

namespace frontend {

namespace {

// The option of the pixel mode without its dashes, as the start options name it.
constexpr std::string_view kGraphics = kPixelModeOption.substr(2);

std::string program_name(const char* argv0) {
  return std::filesystem::path(argv0 != nullptr ? argv0 : "program").filename().string();
}

// The option `arg` names ("--NAME" or "--NAME=..."), or nullptr.
const StartOption* named_option(std::string_view arg, std::span<const StartOption> options) {
  if (!arg.starts_with("--")) return nullptr;
  const std::string_view name = arg.substr(2, arg.find('=', 2) - 2);  // npos - 2: to the end
  const auto found = std::find_if(options.begin(), options.end(),
                                  [name](const StartOption& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

}  // namespace

std::optional<StartArguments> start_arguments(const std::vector<std::string>& args,
                                              std::span<const StartOption> options) {
  std::vector<StartOption> known(options.begin(), options.end());
  known.push_back({kGraphics, true});
  StartArguments given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const StartOption* option = named_option(arg, known);
    if (option == nullptr) return std::nullopt;
    const std::string name(option->name);
    const bool joined = arg.size() > name.size() + 2;  // "--NAME=VALUE"
    if (!option->takes_value) {
      if (joined) return std::nullopt;
      given.emplace_back(name, "");
    } else if (joined) {
      given.emplace_back(name, arg.substr(name.size() + 3));
    } else if (i + 1 < args.size()) {
      given.emplace_back(name, args[++i]);
    } else {
      return std::nullopt;
    }
  }
  return given;
}

int start_program(int argc, char** argv, const ProgramProfile& profile, void (*run)(Runtime&),
                  const CommandLineProgram& commands) {
  return start_program(
      argc, argv, profile, {}, [run](const StartArguments&) { return PreparedRun{run}; }, commands);
}

int start_program(int argc, char** argv, const ProgramProfile& profile, std::span<const StartOption> options,
                  const PrepareRun& prepare, const CommandLineProgram& commands) {
  const std::string name = program_name(argv[0]);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<StartArguments> given = start_arguments(args, options);
  if (!given) return run_command_line(commands, args, std::cout, std::cerr);
  PixelMode mode = PixelMode::kAuto;
  StartArguments program_options;
  for (const auto& [option, value] : *given) {
    if (option != kGraphics) {
      program_options.emplace_back(option, value);
      continue;
    }
    const std::optional<PixelMode> parsed = parse_pixel_mode(value);
    if (!parsed) {
      std::fprintf(stderr, "%s: invalid argument '%s' for '%s' (%s)\n", name.c_str(), value.c_str(),
                   std::string(kPixelModeOption).c_str(), pixel_mode_words(", ", " or ").c_str());
      return 2;
    }
    mode = *parsed;
  }
  const PreparedRun prepared = prepare(program_options);
  if (!prepared.run) return prepared.status;
  return run_in_terminal(profile, prepared.run, mode);
}

}  // namespace frontend
