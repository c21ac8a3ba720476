// Whole dialogues of both programs driven headless by arbitrary key streams.
//
// Input: one set-up byte, then (when its bit 4 is set) a few project files, then the keys.
//   set-up bit 0     mtmanal (else statanal)
//   set-up bits 1-2  CONFIG.DTA holds 0, 9 or 2, or is missing (the monitor question)
//   set-up bit 3     the printer is out of paper
//   set-up bit 4     project files follow
//   set-up bits 5-6  disk fault: none, writes fail (61), writes fail (70), the first write
//                    stops after 3 bytes
//   set-up bit 7     the command interpreter cannot be loaded
// Files: a count byte (its low 3 bits), then per file a kind byte and a length byte and that
// many data bytes. The kind's low 3 bits name the file of project "P" (EA, EC, OE, OS, SC, G,
// CONFIG, the summary journal OS.JNL); with bit 7 set the data describe a well-formed chart
// (3 bytes a line), summary (3 bytes an element) with its count file, or summary journal
// (a whole journal of such a summary), otherwise the bytes are the file as they are.
// Every further byte is a key; a few values stand for Enter, Esc, Backspace, Left, Ctrl+Break
// and function keys, so every prompt and choice is reachable.
//
// A run ends when the program quits or the keys run out. A dialogue that keeps running
// without taking keys (more than kHangLimit screen updates, clock waits or key polls since
// the last key) is a hang and aborts; so does a file grown past kDiskLimit bytes. With
// FUZZ_SHOW_SCREEN set in the environment each run prints its last screen (to check seeds).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/console/console.h"
#include "frontend/console/errors.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/files/record_fields.h"
#include "frontend/interpreter/command_interpreter.h"
#include "frontend/testing/headless_terminal.h"
#include "frontend/testing/memory_command_seam.h"
#include "frontend/testing/memory_disk.h"
#include "frontend/testing/memory_printer_port.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

namespace {

constexpr size_t kKeyBudget = 4096;
constexpr long kHangLimit = 200000;
constexpr size_t kDiskLimit = 8u << 20;

[[noreturn]] void hang() {
  std::fputs("dialogue runs on without taking keys\n", stderr);
  std::abort();
}

// Counts what a dialogue does between two keys.
class WatchedTerminal : public frontend::HeadlessTerminal {
 public:
  void present(frontend::Screen& screen) override {
    tick();
    HeadlessTerminal::present(screen);
  }
  bool key_waiting() override {
    tick();
    return HeadlessTerminal::key_waiting();
  }
  frontend::Key read_key() override {
    since_key_ = 0;
    return HeadlessTerminal::read_key();
  }
  void tick() {
    if (++since_key_ > kHangLimit) hang();
  }

 private:
  long since_key_ = 0;
};

class WatchedClock : public frontend::ManualClock {
 public:
  explicit WatchedClock(WatchedTerminal& terminal) : terminal_(terminal) {}
  void wait_ticks(int count) override {
    terminal_.tick();
    ManualClock::wait_ticks(count);
  }

 private:
  WatchedTerminal& terminal_;
};

frontend::Key key_of(uint8_t b) {
  switch (b) {
    case '\n':
    case '\r':
    case 0xF0: return frontend::key::kEnter;
    case 0xF1: return frontend::key::kEsc;
    case 0xF2: return frontend::key::kBackspace;
    case 0xF3: return frontend::key::kLeft;
    case 0xF4: return frontend::key::kF1;
    case 0xF5: return frontend::key::kUp;
    case 0xF6: return frontend::key::kBreak;
    default: break;
  }
  if (b < 32 || b > 126) return frontend::key::kEnter;  // dense answers reach more prompts
  return b;
}

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t next() { return at < size ? data[at++] : 0; }
};

const char* const kSuffixes[] = {"EA.DTA", "EC.DTA", "OE.DTA", "OS.DTA", "SC.DTA", "G.DTA"};

std::vector<uint8_t> count_line(long n) {
  const std::string line = std::to_string(n) + "\r\n";
  return {line.begin(), line.end()};
}

// A chart of one line per 3 bytes: flags (heading, frequencies), left TMU, right TMU.
void put_chart(frontend::MemoryDisk& disk, const std::vector<uint8_t>& d) {
  std::vector<uint8_t> file(197, ' ');
  for (size_t i = 0; i < 30; ++i) file[i] = static_cast<uint8_t>('A' + i % 26);
  long n = 1;
  for (size_t i = 0; i + 3 <= d.size(); i += 3) {
    frontend::Record r(197, ' ');
    const bool heading = (d[i] & 1) != 0;
    frontend::put_text(r, 113, 22, heading ? "A. GET PART" : "REACH");
    frontend::put_int16(r, 135, 3, static_cast<int16_t>((d[i] >> 1) & 7));
    frontend::put_single(r, 145, 5, heading ? 0.0f : static_cast<float>(d[i + 1]) * 1.7f);
    frontend::put_single(r, 150, 5, heading ? 0.0f : static_cast<float>(d[i + 2]) * 0.9f);
    frontend::put_int16(r, 177, 3, static_cast<int16_t>((d[i] >> 4) & 7));
    frontend::put_text(r, 180, 7, "R2B");
    file.insert(file.end(), r.begin(), r.end());
    ++n;
  }
  disk.put("PEA.DTA", file);
  disk.put("PEC.DTA", count_line(n));
}

// A summary of one element per 3 bytes: TMU, allowance, occurrences per cycle.
void put_summary(frontend::MemoryDisk& disk, const std::vector<uint8_t>& d) {
  std::vector<uint8_t> file;
  long k = 0;
  for (size_t i = 0; i + 3 <= d.size(); i += 3) {
    frontend::Record r(36, ' ');
    frontend::put_text(r, 0, 22, "A. ELEMENT");
    frontend::put_single(r, 22, 6, static_cast<float>(d[i]) * 37.5f);
    frontend::put_int16(r, 28, 3, static_cast<int16_t>(d[i + 1] % 40));
    frontend::put_single(r, 31, 5, static_cast<float>(d[i + 2]) / 16.0f);
    file.insert(file.end(), r.begin(), r.end());
    ++k;
  }
  disk.put("POS.DTA", file);
  disk.put("PSC.DTA", count_line(k + 1));
}

// A whole journal of a summary store (one element per 3 bytes), as a store cut short leaves it.
void put_journal(frontend::MemoryDisk& disk, const std::vector<uint8_t>& d) {
  frontend::MemoryDisk scratch;
  put_summary(scratch, d);
  const std::vector<uint8_t> summary = scratch.bytes("POS.DTA");
  const std::vector<uint8_t> count = scratch.bytes("PSC.DTA");
  std::string head =
      "SUMMARY JOURNAL\r\n" + std::to_string(summary.size()) + "\r\n" + std::to_string(count.size()) + "\r\n";
  std::vector<uint8_t> journal(head.begin(), head.end());
  journal.insert(journal.end(), summary.begin(), summary.end());
  journal.insert(journal.end(), count.begin(), count.end());
  for (char c : std::string("END\r\n")) journal.push_back(static_cast<uint8_t>(c));
  disk.put("POS.JNL", journal);
}

void put_files(Input& in, frontend::MemoryDisk& disk) {
  const int count = in.next() & 7;
  for (int f = 0; f < count && in.more(); ++f) {
    const uint8_t kind = in.next();
    const size_t length = in.next();
    std::vector<uint8_t> d;
    while (d.size() < length && in.more()) d.push_back(in.next());
    const int which = kind & 7;
    if ((kind & 0x80) != 0 && which == 0) {
      put_chart(disk, d);
    } else if ((kind & 0x80) != 0 && which == 3) {
      put_summary(disk, d);
    } else if ((kind & 0x80) != 0 && which == 7) {
      put_journal(disk, d);
    } else if (which == 6) {
      disk.put("CONFIG.DTA", d);
    } else if (which == 7) {
      disk.put("POS.JNL", d);
    } else if (which < 6) {
      disk.put(std::string("P") + kSuffixes[which], d);
    }
  }
}

void set_up_interpreter(frontend::MemoryCommandSeam& commands) {
  for (const char* name : {"TIRMSG.HLP", "WTY.HLP", "SWR.HLP", "MTMINT.HLP", "MTMINTX.HLP", "STATINT.HLP",
                           "Z.HLP", "T.HLP", "CHIS.HLP"}) {
    commands.put_data_file(name, std::string("TEXT OF ") + name + "\r\n");
  }
  std::string long_text;
  for (int i = 1; i <= 60; ++i) long_text += "LINE " + std::to_string(i) + "\r\n";
  commands.put_data_file("TIR_INTR.TXT", long_text);
  commands.add_program("KD_DRAW");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Input in{data, size};
  const uint8_t setup = in.next();
  WatchedTerminal terminal;
  WatchedClock clock(terminal);
  frontend::Console console(terminal, clock);
  frontend::MemoryDisk disk;
  static const char* const kConfig[] = {"0\r\n", "9\r\n", "2\r\n"};
  if (((setup >> 1) & 3) != 3) disk.put("CONFIG.DTA", std::string_view(kConfig[(setup >> 1) & 3]));
  if ((setup & 16) != 0) put_files(in, disk);
  switch ((setup >> 5) & 3) {
    case 1: disk.fail_writes_with(frontend::err::kDiskFull); break;
    case 2: disk.fail_writes_with(frontend::err::kWriteProtected); break;
    case 3: disk.cut_next_write_after(3); break;
    default: break;
  }
  frontend::FileTable files(disk);
  frontend::MemoryPrinterPort port;
  if ((setup & 8) != 0) port.fail_with(frontend::err::kOutOfPaper);
  frontend::Printer printer(port);
  frontend::MemoryCommandSeam commands;
  set_up_interpreter(commands);
  if ((setup & 128) != 0) commands.fail_loads_with(frontend::err::kOutOfMemory);
  frontend::CommandInterpreter interpreter(commands);
  const bool mtm = (setup & 1) != 0;
  frontend::Runtime rt{mtm ? mtm::mtmanal_profile() : stats::statanal_profile(), console, files, printer,
                       &interpreter};
  for (size_t keys = 0; in.more() && keys < kKeyBudget; ++keys) terminal.press(key_of(in.next()));
  try {
    if (mtm) {
      mtm::run_mtmanal(rt);
    } else {
      stats::run_statanal(rt);
    }
  } catch (const frontend::KeysExhausted&) {
  } catch (const frontend::BreakPressed&) {
  }
  if (std::getenv("FUZZ_SHOW_SCREEN") != nullptr) {
    std::fprintf(stderr, "%zu keys left\n%s", terminal.keys_left(), console.screen().dump().c_str());
  }
  for (const std::string& name : disk.names()) {
    if (disk.bytes(name).size() > kDiskLimit) {
      std::fprintf(stderr, "%s grew to %zu bytes\n", name.c_str(), disk.bytes(name).size());
      std::abort();
    }
  }
  return 0;
}
