#pragma once
// An output file of a command-line tool (a workbook, a CSV file, a report) written under
// a temporary name in its destination's directory and renamed onto the destination only
// when complete, so that a failure never leaves a partial file behind. Every failure is
// "DESTINATION: reason", the reason as the system words it.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace frontend {

/// An output that cannot be written; the message names the destination and the reason.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  /// Creates the temporary file beside `destination` (which is not touched). Throws
  /// OutputError when the directory does not take a new file or `destination` is a directory.
  explicit OutputFile(std::filesystem::path destination);
  /// Removes the temporary file unless commit() succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::filesystem::path& destination() const { return destination_; }
  /// Where the content is written (by write(), or by a library given this name).
  const std::filesystem::path& temporary_path() const { return temporary_; }
  /// Writes `bytes` as the whole content of the temporary file.
  void write(std::string_view bytes);
  /// Puts the content on the disk and renames it onto the destination.
  void commit();
  /// An OutputError naming the destination, with `reason`.
  OutputError error(const std::string& reason) const;

 private:
  std::filesystem::path destination_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace frontend
