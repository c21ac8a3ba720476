#pragma once
// The printer as a file: every byte the printer would receive is appended to LPT1.TXT in
// the current directory at once. The file stays open through a printout and is synced and
// closed when the program waits for the operator.

#include "frontend/files/printer.h"

namespace frontend {

class PosixPrinterPort : public PrinterPort {
 public:
  PosixPrinterPort() = default;
  ~PosixPrinterPort() override;
  PosixPrinterPort(const PosixPrinterPort&) = delete;
  PosixPrinterPort& operator=(const PosixPrinterPort&) = delete;

  /// Appends the bytes in one write, opening the file first when it is not open (or was
  /// removed since). Only a regular file is a printer: a file that cannot be opened, a
  /// symbolic link, a FIFO, a device or a directory is a printer that is not ready (24); a
  /// full disk is out of paper (27); other failures are I/O errors (57).
  void send(std::string_view bytes) override;
  /// Makes everything printed durable (fsync) and closes the file, so that the next
  /// printout finds LPT1.TXT anew. Errors as for send.
  void flush();

 private:
  void open_file();
  void close_file();
  int fd_ = -1;
};

}  // namespace frontend
