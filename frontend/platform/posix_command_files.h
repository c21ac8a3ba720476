#pragma once
// The command-line tools' file system: the current directory as a posix disk, output files
// written whole as OutputFile writes them.

#include "frontend/pages/command_files.h"

namespace frontend {

class PosixCommandFiles : public CommandFiles {
 public:
  std::unique_ptr<Disk> current_directory() override;
  /// The file gets the permissions a new file gets (0666 less the umask); an existing one
  /// is replaced, never changed in place, unless it is a FIFO or a character device (see
  /// OutputFile).
  void write_whole(const std::string& path, std::string_view bytes) override;
  /// An OutputFile with its content beside the destination and scratch folder in the
  /// system's temporary folder.
  std::unique_ptr<StagedOutput> stage(const std::string& path) override;
  bool make_folder(const std::string& path) override;
  void remove_empty_folder(const std::string& path) noexcept override;
  /// Streams into the output's content file (in pieces of 64 KiB), committed as write_whole.
  std::unique_ptr<OutputStream> open_output(const std::string& path) override;
};

}  // namespace frontend
