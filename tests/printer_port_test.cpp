// The printer file: only a regular file LPT1.TXT is a printer. A link, a FIFO, a device or
// a directory in its place is a printer that is not ready (24), and whatever it points to
// is never written; a printer file removed between printouts is made anew.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "error_code.h"
#include "frontend/platform/posix_printer_port.h"
#include "posix_fixture.h"

namespace {

using frontend::kPrinterFileName;
using frontend::PosixPrinterPort;
using testing_support::error_code_of;
using testing_support::file_text;
using testing_support::TempDirectory;
using testing_support::write_file;

TEST(PrinterPort, WhatIsNotARegularFileIsAPrinterThatIsNotReady) {
  struct Case {
    const char* what;
    void (*plant)();
  };
  const Case cases[] = {
      {"link to a file", [] { std::filesystem::create_symlink("TARGET.TXT", kPrinterFileName); }},
      {"dangling link", [] { std::filesystem::create_symlink("NOWHERE.TXT", kPrinterFileName); }},
      {"FIFO", [] { ASSERT_EQ(::mkfifo(kPrinterFileName, 0666), 0); }},
      {"link to a device", [] { std::filesystem::create_symlink("/dev/null", kPrinterFileName); }},
      {"directory", [] { std::filesystem::create_directory(kPrinterFileName); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    write_file("TARGET.TXT", "KEEP");
    c.plant();
    PosixPrinterPort port;
    EXPECT_EQ(error_code_of([&] { port.send("X\r\n"); }), 24);
    EXPECT_EQ(error_code_of([&] { port.flush(); }), 0);
    EXPECT_EQ(file_text("TARGET.TXT"), "KEEP");
    EXPECT_FALSE(std::filesystem::exists("NOWHERE.TXT"));
  }
}

TEST(PrinterPort, AFifoWithAReaderIsRefusedToo) {
  TempDirectory dir;
  ASSERT_EQ(::mkfifo(kPrinterFileName, 0666), 0);
  const int reader = ::open(kPrinterFileName, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PosixPrinterPort port;
  EXPECT_EQ(error_code_of([&] { port.send("X"); }), 24);
  char c;
  EXPECT_EQ(::read(reader, &c, 1), 0);  // nothing reached the FIFO
  ::close(reader);
}

TEST(PrinterPort, PrintoutsAppendInOrderAndARemovedFileIsMadeAnew) {
  TempDirectory dir;
  write_file(kPrinterFileName, "EARLIER\r\n");
  PosixPrinterPort port;
  port.send("A");
  port.send("B\r\n");
  EXPECT_EQ(file_text(kPrinterFileName), "EARLIER\r\nAB\r\n");  // written at once, not held
  port.flush();
  std::filesystem::remove(kPrinterFileName);
  port.send("C\r\n");
  EXPECT_EQ(file_text(kPrinterFileName), "C\r\n");
  port.flush();
  port.flush();  // nothing open: nothing to do
  EXPECT_EQ(file_text(kPrinterFileName), "C\r\n");
}

}  // namespace
