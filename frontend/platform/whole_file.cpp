#include "frontend/platform/whole_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace frontend {

namespace {

[[noreturn]] void unreadable(const std::string& reason) {
  throw FileReadError(FileReadError::kUnreadable, reason);
}

}  // namespace

std::optional<std::string> read_whole_file(const std::string& path, std::uintmax_t most_bytes,
                                           BeyondLimit beyond) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (error) unreadable(error.message());
  if (status.type() != fs::file_type::regular)
    throw FileReadError(FileReadError::kNotRegular, "not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) unreadable(std::strerror(errno));
  // One byte past the limit tells a longer file; the file may grow while it is read.
  std::string bytes;
  char block[8192];
  while (bytes.size() <= most_bytes && in.read(block, sizeof block).gcount() > 0) {
    bytes.append(block, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) unreadable(std::strerror(errno));
  if (bytes.size() > most_bytes) {
    if (beyond == BeyondLimit::kRefuse)
      throw FileReadError(FileReadError::kTooLarge, "larger than the limit");
    bytes.resize(static_cast<size_t>(most_bytes));
  }
  return bytes;
}

}  // namespace frontend
