#pragma once
// A whole program run headless against the real file system: a fresh temporary directory
// becomes the current directory for the life of the fixture, the printer is LPT1.TXT in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/console/console.h"
#include "frontend/dialogues/runtime.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/platform/posix_printer_port.h"
#include "frontend/testing/headless_terminal.h"
#include "frontend/testing/memory_printer_port.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

namespace testing_support {

class TempDirectory {
 public:
  TempDirectory() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "desk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

/// The bytes of a file of the current directory ("" when it cannot be read).
inline std::string file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Standard output of a command line that must succeed (a failed status is a test failure).
inline std::string output_of(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

inline void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

struct PosixRun {
  explicit PosixRun(const frontend::ProgramProfile& program = mtm::mtmanal_profile())
      : console(terminal, clock), files(disk), printer(port), rt{program, console, files, printer} {}

  frontend::HeadlessTerminal terminal;
  frontend::ManualClock clock;
  frontend::Console console;
  frontend::PosixDisk disk;
  frontend::FileTable files;
  frontend::PosixPrinterPort port;
  frontend::Printer printer;
  frontend::Runtime rt;
};

/// In a forked child: runs the whole of mtmanal on `terminal` and `disk`, the printer in
/// memory, and ends the child: status 0 after the quit, 3 after anything thrown.
[[noreturn]] inline void run_mtmanal_and_exit(frontend::Terminal& terminal, frontend::Disk& disk) {
  frontend::ManualClock clock;
  frontend::Console console(terminal, clock);
  frontend::FileTable files(disk);
  frontend::MemoryPrinterPort port;
  frontend::Printer printer(port);
  frontend::Runtime rt{mtm::mtmanal_profile(), console, files, printer};
  try {
    mtm::run_mtmanal(rt);
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

}  // namespace testing_support
