#include "frontend/platform/program_start.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/command_line/pixel_modes.h"
#include "frontend/platform/install_paths.h"
#include "frontend/platform/terminal_program.h"

namespace frontend {

namespace {

// The pixel mode of an interactive start: the words of every --graphics option, or
// nothing when some argument is not one (then the command line is meant).
std::optional<std::vector<std::string>> pixel_mode_arguments(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == kPixelModeOption && i + 1 < argc) {
      words.emplace_back(argv[++i]);
    } else if (arg.starts_with(kPixelModeOption) && arg.size() > kPixelModeOption.size() &&
               arg[kPixelModeOption.size()] == '=') {
      words.emplace_back(arg.substr(kPixelModeOption.size() + 1));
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
  if (const auto words = pixel_mode_arguments(argc, argv)) {
    PixelMode mode = PixelMode::kAuto;
    for (const std::string& word : *words) {
      const std::optional<PixelMode> parsed = parse_pixel_mode(word);
      if (!parsed) {
        std::fprintf(stderr, "%s: invalid argument '%s' for '%s' (%s)\n", name.c_str(), word.c_str(),
                     std::string(kPixelModeOption).c_str(), pixel_mode_words(", ", " or ").c_str());
        return 2;
      }
      mode = *parsed;
    }
    return run_in_terminal(profile, run, mode);
  }
  return run_command_line(commands, {argv + 1, argv + argc}, std::cout, std::cerr);
}

}  // namespace frontend
