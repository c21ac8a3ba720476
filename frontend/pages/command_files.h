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

/// An output on its way: its content kept under a name of its own, put in place only by
/// commit(), so that the destination is either untouched or complete. Destroyed without a
/// commit it leaves nothing behind.
class StagedOutput {
 public:
  explicit StagedOutput(std::string destination) : destination_(std::move(destination)) {}
  virtual ~StagedOutput() = default;
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  const std::string& destination() const { return destination_; }
  /// Writes `bytes` as the whole content.
  virtual void write(std::string_view bytes) = 0;
  /// A file name under which a library may open (and empty) the content file to write it.
  virtual std::string content_path() = 0;
  /// A folder of this output's own for a library's scratch files, removed with everything
  /// in it at the end.
  virtual std::string scratch_folder() = 0;
  /// Puts the content in place. Throws CommandFileError.
  virtual void commit() = 0;
  /// A CommandFileError naming the destination, with `reason`.
  CommandFileError error(const std::string& reason) const {
    return CommandFileError(destination_ + ": " + reason);
  }

 private:
  std::string destination_;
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
  /// An output at `path`, refused as write_whole refuses one; several staged outputs
  /// committed one after another replace their files one by one. Throws CommandFileError.
  virtual std::unique_ptr<StagedOutput> stage(const std::string& path) = 0;
  /// Makes the folder `path` when it is not one yet (its parent must exist); true when it
  /// was made. Throws CommandFileError naming the folder and the reason.
  virtual bool make_folder(const std::string& path) = 0;
  /// Removes the folder `path` if it is empty; a failure is ignored.
  virtual void remove_empty_folder(const std::string& path) noexcept = 0;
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
