#include "frontend/console/errors.h"

namespace frontend {

namespace {
thread_local int current_location = 0;
}

RunError::RunError(int code, int location)
    : code_(code),
      location_(location),
      text_("run-time error " + std::to_string(code) + " at " + std::to_string(location)) {}

const char* error_reason(int code) {
  switch (code) {
    case err::kIllegalFunctionCall: return "a stored value is not a number (a corrupt or foreign file)";
    case err::kOverflow: return "a stored value is out of range (a corrupt or foreign file)";
    case err::kOutOfMemory: return "out of memory";
    case err::kDivisionByZero: return "division by zero";
    case err::kDeviceTimeout: return "the printer is not ready";
    case err::kOutOfPaper: return "the printer is out of paper";
    case err::kSystemFailure: return "system failure";
    case err::kFileNotFound: return "no such file";
    case err::kBadFileMode: return "bad file mode";
    case err::kFileAlreadyOpen: return "file already open";
    case err::kDeviceIoError:
    case err::kDiskMediaError: return "read or write error";
    case err::kDiskFull: return "the disk is full";
    case err::kInputPastEnd: return "the file ends too early (empty or cut short)";
    case err::kBadRecordNumber: return "a record number out of range (a corrupt count)";
    case err::kTooManyFiles: return "too many open files";
    case err::kWriteProtected: return "write protected";
    case err::kDiskNotReady: return "the disk is not ready";
    case err::kAccessDenied: return "access denied";
    case err::kPathNotFound: return "no such directory";
    default: return "run-time error";
  }
}

std::string error_message(std::string_view where, int code) {
  return std::string(where) + ": " + error_reason(code);
}

void set_error_location(int location) {
  current_location = location;
}

int error_location() {
  return current_location;
}

void raise_error(int code) {
  throw RunError(code, current_location);
}

}  // namespace frontend
