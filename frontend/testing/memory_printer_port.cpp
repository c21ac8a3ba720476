/*
 * Gathers sent bytes in memory; a failing send raises before storing any.
 */
#include "frontend/testing/memory_printer_port.h"

#include "frontend/console/errors.h"

namespace frontend {

void MemoryPrinterPort::send(std::string_view bytes) {
  if (error_ != 0) raise_error(error_);
  bytes_ += bytes;
}

}  // namespace frontend
