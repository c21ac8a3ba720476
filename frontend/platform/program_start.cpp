#include "frontend/platform/program_start.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/platform/graphics_mode.h"
#include "frontend/platform/install_paths.h"
#include "frontend/platform/terminal_program.h"

namespace frontend {

namespace {

// The graphics mode of an interactive start: the words of every --graphics option, or
// nothing when some argument is not one (then the command line is meant).
std::optional<std::vector<std::string>> graphics_words(int argc, char** argv) {
  constexpr std::string_view kOption = "--graphics";
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == kOption && i + 1 < argc) {
      words.emplace_back(argv[++i]);
    } else if (arg.starts_with(kOption) && arg.size() > kOption.size() && arg[kOption.size()] == '=') {
      words.emplace_back(arg.substr(kOption.size() + 1));
    } else {
      return std::nullopt;
    }
  }
  return words;
}

std::string program_name(const char* argv0) {
  return std::filesystem::path(argv0 != nullptr ? argv0 : "program").filename().string();
}

}  // namespace

int start_program(int argc, char** argv, const ProgramProfile& profile, void (*run)(Runtime&),
                  const CommandLineProgram& commands) {
  const std::string name = program_name(argv[0]);
  if (const auto words = graphics_words(argc, argv)) {
    GraphicsMode mode = GraphicsMode::kAuto;
    for (const std::string& word : *words) {
      const std::optional<GraphicsMode> parsed = parse_graphics_mode(word);
      if (!parsed) {
        std::fprintf(stderr,
                     "%s: invalid argument '%s' for '--graphics' (auto, sixel, kitty, symbols or blocks)\n",
                     name.c_str(), word.c_str());
        return 2;
      }
      mode = *parsed;
    }
    return run_in_terminal(profile, run, mode);
  }
  return run_command_line(commands, {argv + 1, argv + argc}, std::cout, std::cerr);
}

}  // namespace frontend
