#include "frontend/files/printer.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "frontend/testing/memory_printer_port.h"

namespace frontend {
namespace {

TEST(Printer, ItemThatDoesNotFitStartsANewLine) {
  MemoryPrinterPort port;
  Printer p(port);
  p.print(std::string(50, 'a'));
  p.print(std::string(50, 'b'));
  p.end_line();
  EXPECT_EQ(port.bytes(), std::string(50, 'a') + "\r\n" + std::string(50, 'b') + "\r\n");
}

TEST(Printer, EightiethCharacterEndsTheLine) {
  MemoryPrinterPort port;
  Printer p(port);
  p.print(std::string(80, 'x'));
  p.end_line();  // a line end right after gives an empty paper line
  EXPECT_EQ(port.bytes(), std::string(80, 'x') + "\r\n\r\n");
  EXPECT_EQ(p.column(), 0);
}

TEST(Printer, ItemFittingExactlyStaysAndLongItemStartsANewLine) {
  MemoryPrinterPort port;
  Printer p(port);
  p.print(std::string(30, 'a'));
  p.print(std::string(50, 'b'));  // ends in column 80: CR LF at once, no empty line
  p.print("c");
  p.print(std::string(90, 'd'));  // does not fit behind "c": new line, then 80 and 10
  p.end_line();
  EXPECT_EQ(port.bytes(), std::string(30, 'a') + std::string(50, 'b') + "\r\nc\r\n" + std::string(80, 'd') +
                              "\r\n" + std::string(10, 'd') + "\r\n");
  EXPECT_EQ(p.column(), 0);
}

TEST(Printer, LongItemAtLineStartRunsOn) {
  MemoryPrinterPort port;
  Printer p(port);
  p.print(std::string(85, 'y'));
  EXPECT_EQ(port.bytes(), std::string(80, 'y') + "\r\n" + std::string(5, 'y'));
  EXPECT_EQ(p.column(), 5);
}

TEST(Printer, NumbersAndPictures) {
  MemoryPrinterPort port;
  Printer p(port);
  p.print_picture("    ####", 1);
  p.print_picture("    ####", 57);
  p.print_picture("    ####", 100);
  p.end_line();
  p.print_number(-3);
  p.end_line();
  EXPECT_EQ(port.bytes(), "       1      57     100\r\n-3 \r\n");
}

TEST(Printer, FailingPortIsARunError) {
  MemoryPrinterPort port;
  port.fail_with(24);
  Printer p(port);
  try {
    p.print("x");
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 24);
  }
}

}  // namespace
}  // namespace frontend
