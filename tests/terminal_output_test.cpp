// The bytes the real terminal backend sends, on a pseudo-terminal: the program runs in a
// child with the curses terminal and the output is read as a terminal would read it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "frontend/console/screen.h"
#include "frontend/platform/curses_terminal.h"
#include "posix_fixture.h"
#include "terminal_bench/pty_session.h"

namespace {

constexpr const char* kPresented = "<presented>";

// The background colour in force at each erase (ED or EL) of `bytes`, in order: an ANSI
// colour 0-15, or -1 for the terminal's own background.
std::vector<int> erase_backgrounds(const std::string& bytes) {
  static const std::regex kControl("\033\\[([0-9;]*)([mJK])");
  std::vector<int> backgrounds;
  int background = -1;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), kControl); it != std::sregex_iterator();
       ++it) {
    const std::string params = (*it)[1].str();
    if ((*it)[2].str() != "m") {
      backgrounds.push_back(background);
      continue;
    }
    if (params.empty()) background = -1;
    size_t from = 0;
    while (from <= params.size()) {
      const size_t end = std::min(params.find(';', from), params.size());
      const int n = end > from ? std::stoi(params.substr(from, end - from)) : 0;
      if (n == 0 || n == 49) background = -1;
      if (n >= 40 && n <= 47) background = n - 40;
      if (n >= 100 && n <= 107) background = n - 100 + 8;
      from = end + 1;
    }
  }
  return backgrounds;
}

TEST(TerminalOutput, TheFirstDrawingIsPreparedOnTheScreensBackground) {
  // The terminal is asked how to show drawings at the first one: while it answers, and in
  // the first frame after, every erase is in the screen's blue, never in the terminal's
  // own colours (an empty white frame in xterm) nor in black.
  testing_support::TempDirectory dir;
  terminal_bench::PtyProgram program(
      []() -> int {
        frontend::Screen screen;
        screen.set_mode(9);
        screen.set_colours(7, 1);
        screen.clear();
        screen.set_pixel(100, 100, 15);
        frontend::CursesTerminal terminal(frontend::PixelMode::kSixel);
        terminal.present(screen);
        [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, kPresented, std::strlen(kPresented));
        // Left running until the test ends (killed then): output of a program that has
        // ended may be lost on the pseudo-terminal before it is read.
        for (;;) ::pause();
      },
      dir.path().string());
  const std::string sent = program.output_until(kPresented, 30);
  ASSERT_FALSE(sent.empty()) << "the screen was never presented";
  const size_t query = sent.find("\033[c");
  ASSERT_NE(query, std::string::npos) << "the terminal was not asked";
  const std::vector<int> before_query = erase_backgrounds(sent.substr(0, query));
  ASSERT_FALSE(before_query.empty()) << "nothing cleared before the terminal was asked";
  const std::vector<int> all = erase_backgrounds(sent);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], 4) << "erase " << i << " (4 is blue)";
}

}  // namespace
