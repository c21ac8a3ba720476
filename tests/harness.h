#pragma once
// A headless program under test: scripted keys in; screen cells, files and printed bytes
// out. `run` drives a dialogue until it returns or the key script runs out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/console/console.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/interpreter/command_interpreter.h"
#include "frontend/testing/headless_terminal.h"
#include "frontend/testing/memory_command_seam.h"
#include "frontend/testing/memory_disk.h"
#include "frontend/testing/memory_printer_port.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

namespace testing_support {

struct Harness {
  explicit Harness(const frontend::ProgramProfile& program = mtm::mtmanal_profile())
      : console(terminal, clock),
        files(disk),
        printer(port),
        interpreter(commands),
        rt{program, console, files, printer, &interpreter} {}

  /// Runs `dialogue`; returns false when it was still waiting for keys at the end of the
  /// script, true when it returned on its own.
  bool run(const std::function<void(frontend::Runtime&)>& dialogue) {
    try {
      dialogue(rt);
      return true;
    } catch (const frontend::KeysExhausted&) {
      return false;
    }
  }

  void type(const std::string& text) { terminal.type(text); }
  /// Types each answer followed by Enter.
  void answer(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) terminal.type(line + "\r");
  }
  void press(frontend::Key k) { terminal.press(k); }
  /// Starts a whole program as in a directory it has run in before: CONFIG.DTA holds 0
  /// (the colour text screen), the pauses of the logo and the welcome screen get a key,
  /// and the introduction question gets "N". Call it before queuing the test's own keys.
  /// Text mode in CONFIG.DTA and a key for each pause of the logo and welcome screens: a
  /// whole program then stands at the introduction question.
  void pass_title_screens() {
    disk.put("CONFIG.DTA", "0\r\n");
    terminal.type("  ");
  }
  /// As pass_title_screens, and no introduction: the program goes on to its first screen.
  void skip_title_screens() {
    pass_title_screens();
    terminal.type("N\r");
  }

  frontend::Screen& screen() { return console.screen(); }
  /// Row text; trailing blanks kept (use `trimmed_row` to drop them).
  std::string row(int r) { return screen().row_text(r); }
  std::string trimmed_row(int r) {
    std::string text = row(r);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  /// Text of a row from a column, `length` characters.
  std::string text_at(int r, int column, int length) {
    return screen().row_text(r, column, column + length - 1);
  }
  std::string dump() { return screen().dump(); }
  std::string printed() { return port.bytes(); }

  frontend::HeadlessTerminal terminal;
  frontend::ManualClock clock;
  frontend::Console console;
  frontend::MemoryDisk disk;
  frontend::FileTable files;
  frontend::MemoryPrinterPort port;
  frontend::Printer printer;
  /// The command interpreter's files, directories and programs.
  frontend::MemoryCommandSeam commands;
  frontend::CommandInterpreter interpreter;
  frontend::Runtime rt;
};

}  // namespace testing_support

/// Asserts a screen row's text (trailing blanks ignored), printing the whole screen on failure.
#define EXPECT_ROW(harness, r, expected) \
  EXPECT_EQ((harness).trimmed_row(r), (expected)) << "row " << (r) << " of\n" << (harness).dump()
