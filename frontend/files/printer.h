#pragma once
// The printer channel: text lines of at most 80 columns, ended by CR LF. An item that
// would not fit on the rest of the paper line starts a new one; after the 80th character
// the line is ended at once.

#include <string>
#include <string_view>

#include "frontend/console/arith.h"

namespace frontend {

/// The file of the current directory that stands for the printer: every byte printed is
/// appended to it.
inline constexpr const char* kPrinterFileName = "LPT1.TXT";

/// Where printed bytes go. A port that cannot take them throws RunError 24, 27 or 57.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void send(std::string_view bytes) = 0;
  /// The printout's own page ends here. It sends no byte (the printer file gets none); a
  /// port that lays printouts out on pages begins its next page there.
  virtual void end_page() {}
};

class Printer {
 public:
  explicit Printer(PrinterPort& port) : port_(port) {}

  /// Prints one item (text) with the printer wrap rule.
  void print(std::string_view text);
  void print_number(Extended value);
  void print_picture(std::string_view picture, Extended value);
  void end_line();
  /// Prints an item and ends the line.
  void print_line(std::string_view text) {
    print(text);
    end_line();
  }
  /// Tells the port that the printout's page ends after the line just ended.
  void end_page() { port_.end_page(); }
  int column() const { return column_; }

 private:
  PrinterPort& port_;
  int column_ = 0;
};

}  // namespace frontend
