#pragma once
// What the command-line tools need of the file system: the current directory's files as a
// disk (the command line's -C DIR has made it current), and output files that appear whole.
// The real one is the platform's; tests hand in an in-memory one.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/files/disk.h"

namespace frontend {

/// An output file that could not be written; the message names it and the reason.
class CommandFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An output file being written piece by piece. It appears, complete, only at commit; one
/// destroyed before leaves nothing. Both throw CommandFileError.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void commit() = 0;
};

class CommandFiles {
 public:
  virtual ~CommandFiles() = default;
  /// The files of the current directory.
  virtual std::unique_ptr<Disk> current_directory() = 0;
  /// Writes the whole file at `path` so that it appears complete or not at all (a
  /// temporary file beside it, renamed at the end). Refuses a path that would replace a
  /// project's files (see protected_files.h) or a file named by add_input. Throws
  /// CommandFileError.
  virtual void write_whole(const std::string& path, std::string_view bytes) = 0;
  /// The output at `path`, refused as write_whole refuses it, to be written as it comes. This
  /// one collects the bytes and hands them to write_whole at commit; the real files stream
  /// them into the temporary file.
  virtual std::unique_ptr<OutputStream> open_output(const std::string& path);
  /// Names a file the command reads, so that no output replaces it.
  void add_input(std::string path) { inputs_.push_back(std::move(path)); }

 protected:
  const std::vector<std::string>& inputs() const { return inputs_; }

 private:
  std::vector<std::string> inputs_;
};

}  // namespace frontend
