#include "frontend/platform/terminal_program.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "frontend/console/console.h"
#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/interpreter/command_interpreter.h"
#include "frontend/platform/curses_terminal.h"
#include "frontend/platform/posix_clock.h"
#include "frontend/platform/posix_command_seam.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/platform/posix_printer_port.h"

namespace frontend {

int run_in_terminal(const ProgramProfile& profile, void (*run)(Runtime&)) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "This program runs in a terminal of at least 80x25.\n");
    return 2;
  }
  PosixDisk disk;
  FileTable files(disk);
  PosixPrinterPort port;
  Printer printer(port);
  PosixClock clock;
  int status = 0;
  std::string failure;
  {
    CursesTerminal terminal;
    Console console(terminal, clock);
    console.set_before_wait([&disk] { disk.commit(); });  // group commit: durable before each wait
    // A started program gets the terminal as the shell left it; afterwards the whole
    // screen is drawn again.
    TerminalHandover handover{[&terminal] { terminal.release(); },
                              [&terminal, &console] { terminal.take_back(console.screen()); }};
    PosixCommandSeam commands(default_command_directories(), handover);
    CommandInterpreter interpreter(commands);
    Runtime rt{profile, console, files, printer, &interpreter};
    try {
      run(rt);
    } catch (const BreakPressed&) {
      status = 130;
    } catch (const TerminationRequested& t) {
      status = 128 + t.signal();
    } catch (const RunError& e) {
      failure = e.what();
      status = 1;
    }
    try {
      files.close_all();
    } catch (const RunError& e) {
      if (failure.empty()) failure = e.what();
    }
  }
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  return status;
}

}  // namespace frontend
