#pragma once
// The printer as a file: every byte the printer would receive is appended to LPT1.TXT in
// the current directory at once.

#include "frontend/files/printer.h"

namespace frontend {

class PosixPrinterPort : public PrinterPort {
 public:
  /// Appends the bytes in one write. A file that cannot be opened is a printer that is
  /// not ready (24); a full disk is out of paper (27); other failures are I/O errors (57).
  void send(std::string_view bytes) override;
};

}  // namespace frontend
