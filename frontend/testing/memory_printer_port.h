#pragma once
// A printer port that keeps the bytes in memory, for tests and fuzzing.

#include <string>
#include <string_view>

#include "frontend/files/printer.h"

namespace frontend {

/// Collects the bytes in memory; can be told to fail like a printer that is off.
class MemoryPrinterPort : public PrinterPort {
 public:
  void send(std::string_view bytes) override;
  const std::string& bytes() const { return bytes_; }
  void fail_with(int code) { error_ = code; }

 private:
  std::string bytes_;
  int error_ = 0;
};

}  // namespace frontend
