// The interactive programs in a real terminal: which terminal types they run on, and how
// they end when the program itself fails, on a pseudo-terminal.
#include "frontend/platform/terminal_program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "frontend/platform/curses_terminal.h"
#include "mtm/mtm_program.h"
#include "posix_fixture.h"
#include "terminal_bench/pty_session.h"

namespace {

TEST(TerminalType, UsableOnlyWhenKnownAndAbleToPlaceTheCursor) {
  struct Case {
    const char* term;
    bool usable;
  };
  const Case cases[] = {
      {"xterm-256color", true},
      {"vt100", true},
      {"linux", true},
      {"dumb", false},
      {nullptr, false},
      {"", false},
      {"no-such-terminal-type", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::terminal_type_usable(c.term), c.usable) << (c.term ? c.term : "(unset)");
  }
}

// What a restored terminal adds to the exit status: 0, else 100.
int unless_restored() {
  struct termios modes {};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return 100;
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) ? 0 : 100;
}

// Runs `run` as the interactive mtmanal on a pseudo-terminal under TERM=`term` and waits for
// its end, the text `expected` among what came out. The exit status is the program's, plus
// 100 when the terminal was not put back to its line mode with echo.
terminal_bench::Finished run_on_a_terminal(const char* term, void (*run)(frontend::Runtime&),
                                           const std::string& expected) {
  testing_support::TempDirectory dir;
  testing_support::write_file("CONFIG.DTA", "0\r\n");
  terminal_bench::PtyProgram program(
      [term, run] {
        ::setenv("TERM", term, 1);
        const int status = frontend::run_in_terminal(mtm::mtmanal_profile(), run) + unless_restored();
        // Says that the terminal has been looked at: the parent hangs up only after this, so
        // the look is never at a terminal already closed. Then waits for a line from the
        // parent: output still on its way through the terminal is not lost to the hang-up.
        static const char looked[] = "\n[terminal looked at]\n";
        (void)!::write(STDOUT_FILENO, looked, sizeof looked - 1);
        ::signal(SIGHUP, SIG_IGN);
        char line_end;
        (void)!::read(STDIN_FILENO, &line_end, 1);
        return status;
      },
      dir.path().string());
  const std::string output = program.output_until("[terminal looked at]", 30);
  EXPECT_NE(output.find(expected), std::string::npos) << expected << " in: " << output;
  program.type("\n");
  terminal_bench::Finished f;
  EXPECT_TRUE(program.hang_up_and_wait(30, f));
  return f;
}

// The program running at all: a status of its own.
void never_run(frontend::Runtime&) {
  ::_exit(99);
}

void throw_length_error(frontend::Runtime&) {
  throw std::length_error("basic_string::_M_create");
}

TEST(TerminalProgram, RefusesATerminalThatCannotPlaceItsCursor) {
  const terminal_bench::Finished f = run_on_a_terminal("dumb", never_run, "needs a terminal that can place");
  ASSERT_TRUE(WIFEXITED(f.status)) << f.status;
  EXPECT_EQ(WEXITSTATUS(f.status), 2);
}

// A fault of the program (an exception of the library) puts the terminal back, says what
// happened, and ends with status 1.
TEST(TerminalProgram, AnyExceptionPutsTheTerminalBackAndIsReported) {
  const terminal_bench::Finished f =
      run_on_a_terminal("xterm-256color", throw_length_error, "internal error: basic_string::_M_create");
  ASSERT_TRUE(WIFEXITED(f.status)) << f.status;
  EXPECT_EQ(WEXITSTATUS(f.status), 1);
}

}  // namespace
