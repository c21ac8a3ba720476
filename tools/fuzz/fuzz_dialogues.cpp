// Whole dialogues of both programs driven headless by arbitrary key streams. The first
// byte picks the program and seeds its files; every following byte is a key (a few values
// stand for Enter, Esc, Backspace and extended keys so that every prompt is reachable).
// Running out of keys ends a run; a dialogue that spins without reading keys is caught by
// the fuzzer's timeout. Sanitizers catch the rest.
#include <cstdint>
#include <string>

#include "frontend/console.h"
#include "frontend/errors.h"
#include "frontend/files.h"
#include "frontend/headless_terminal.h"
#include "frontend/memory_disk.h"
#include "frontend/printer.h"
#include "frontend/runtime.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

namespace {

constexpr size_t kKeyBudget = 4096;

frontend::Key key_of(uint8_t b) {
  switch (b) {
    case '\n':
    case '\r':
    case 0xF0: return frontend::key::kEnter;
    case 0xF1: return frontend::key::kEsc;
    case 0xF2: return frontend::key::kBackspace;
    case 0xF3: return frontend::key::kLeft;
    case 0xF4: return frontend::key::kF1;
    default: break;
  }
  if (b < 32 || b > 126) return frontend::key::kEnter;  // dense answers reach more prompts
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t setup = data[0];
  frontend::HeadlessTerminal terminal;
  frontend::ManualClock clock;
  frontend::Console console(terminal, clock);
  frontend::MemoryDisk disk;
  disk.put("CONFIG.DTA", std::string_view(setup & 2 ? "9\r\n" : "0\r\n"));
  frontend::FileTable files(disk);
  frontend::MemoryPrinterPort port;
  if (setup & 4) port.fail_with(27);
  frontend::Printer printer(port);
  const bool mtm = setup & 1;
  frontend::Runtime rt{mtm ? frontend::Program::kMtmanal : frontend::Program::kStatanal, console, files,
                       printer};
  for (size_t i = 1; i < size && i <= kKeyBudget; ++i) terminal.press(key_of(data[i]));
  try {
    if (mtm) {
      mtm::run_mtmanal(rt);
    } else {
      stats::run_statanal(rt);
    }
  } catch (const frontend::KeysExhausted&) {
  } catch (const frontend::BreakPressed&) {
  }
  return 0;
}
