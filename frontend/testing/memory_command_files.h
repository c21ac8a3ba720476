#pragma once
// The command-line tools' file system in memory, for tests: a memory disk for the current
// directory, the output files kept by path, and output writes that fail on request. Outputs
// are refused as on the real file system, by their names: a protected name, or an input's
// path in any letter case.

#include <map>
#include <string>

#include "frontend/pages/command_files.h"
#include "frontend/testing/memory_disk.h"

namespace frontend {

class MemoryCommandFiles : public CommandFiles {
 public:
  /// The disk of the current directory.
  MemoryDisk& disk() { return disk_; }
  /// The output files written, by path.
  const std::map<std::string, std::string>& outputs() const { return outputs_; }
  /// Every output write fails with this reason ("" for none).
  void fail_writes_with(std::string reason) { write_failure_ = std::move(reason); }

  std::unique_ptr<Disk> current_directory() override;
  void write_whole(const std::string& path, std::string_view bytes) override;

 private:
  MemoryDisk disk_;
  std::map<std::string, std::string> outputs_;
  std::string write_failure_;
};

}  // namespace frontend
