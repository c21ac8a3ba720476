#pragma once
// Reading a file of the real file system whole, by path (the disk seam has its own
// read_whole_file for the files of the current directory).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace frontend {

/// Why a file could not be read; what() is the reason, without the path.
class FileReadError : public std::runtime_error {
 public:
  enum Kind { kNotRegular, kTooLarge, kUnreadable };
  FileReadError(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

/// What to do with a file longer than the limit.
enum class BeyondLimit {
  kRefuse,  ///< throw kTooLarge
  kCut,     ///< give its first bytes, up to the limit
};

/// The bytes of the regular file at `path` (a symbolic link is followed); nullopt when
/// nothing is there. Reads at most `most_bytes`; a longer file as `beyond` says. Any other
/// failure (not a regular file: FIFOs and devices are never opened) throws FileReadError.
std::optional<std::string> read_whole_file(const std::string& path, std::uintmax_t most_bytes,
                                           BeyondLimit beyond = BeyondLimit::kRefuse);

}  // namespace frontend
