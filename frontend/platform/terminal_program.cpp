#include "frontend/platform/terminal_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "frontend/command_line/version.h"
#include "frontend/console/console.h"
#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/interpreter/command_interpreter.h"
#include "frontend/platform/curses_terminal.h"
#include "frontend/platform/posix_clock.h"
#include "frontend/platform/posix_command_seam.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/platform/posix_printer_port.h"
#include "frontend/platform/process_identity.h"

namespace frontend {

int run_in_terminal(const ProgramProfile& profile, const std::function<void(Runtime&)>& run,
                    PixelMode pixel_mode) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "This program runs in a terminal of at least 80x25.\n");
    return 2;
  }
  if (!terminal_type_usable(std::getenv("TERM"))) {
    std::fprintf(stderr,
                 "This program needs a terminal that can place its cursor; TERM is unset or names a "
                 "terminal type that cannot.\n");
    return 2;
  }
  PosixDisk disk;
  FileTable files(disk);
  PosixPrinterPort port;
  Printer printer(port);
  PosixClock clock;
  // Who makes the changes, looked up before curses takes the terminal.
  ChangeAuthor author{login_name(), host_name(), profile.program_name, std::string(kPackageVersion)};
  int status = 0;
  std::string failure;
  {
    CursesTerminal terminal(pixel_mode);
    Console console(terminal, clock);
    // The one moment the program waits for the operator with nothing typed ahead: whatever
    // has been written is made durable here (group commit), the data files before the
    // printer file.
    const auto make_durable = [&disk, &port] {
      disk.commit();
      port.flush();
    };
    console.set_before_wait(make_durable);
    // A started program sees the screen and the printout as they are, and gets the terminal
    // as the shell left it; afterwards the whole screen is drawn again.
    TerminalHandover handover{[&terminal, &console, &make_durable] {
                                console.present();
                                make_durable();
                                terminal.release();
                              },
                              [&terminal, &console] { terminal.take_back(console.screen()); }};
    PosixCommandSeam commands(default_command_directories(), handover);
    CommandInterpreter interpreter(commands);
    Runtime rt{profile, console, files, printer, &interpreter, std::move(author)};
    try {
      run(rt);
    } catch (const BreakPressed&) {
      status = 130;
    } catch (const TerminationRequested& t) {
      status = 128 + t.signal();
    } catch (const RunError& e) {
      failure = e.what();
      status = 1;
    } catch (const std::exception& e) {
      // A fault of the program itself: the terminal is put back all the same, and the
      // files written so far stay as they are.
      failure = std::string("internal error: ") + e.what();
      status = 1;
    } catch (...) {
      failure = "internal error";
      status = 1;
    }
    console.present();  // the last screen, even when keys were typed ahead up to the end
    try {
      files.close_all();
      port.flush();
    } catch (const RunError& e) {
      if (failure.empty()) failure = e.what();
    }
  }
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  return status;
}

}  // namespace frontend
