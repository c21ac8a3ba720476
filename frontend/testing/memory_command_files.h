#pragma once
// The command-line tools' file system in memory, for tests: a memory disk for the current
// directory, the output files kept by path, and output writes that fail on request. Outputs
// are refused as on the real file system, by their names: a protected name, or an input's
// path in any letter case. A staged output's content path and scratch folder are real, in a
// temporary folder of the fake's own (a library writing a workbook needs a file name).

#include <filesystem>
#include <map>
#include <set>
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
  /// The folders made by make_folder and not removed.
  const std::set<std::string>& folders() const { return folders_; }
  /// Every output write fails with this reason ("" for none).
  void fail_writes_with(std::string reason) { write_failure_ = std::move(reason); }

  MemoryCommandFiles() = default;
  ~MemoryCommandFiles() override;
  MemoryCommandFiles(const MemoryCommandFiles&) = delete;
  MemoryCommandFiles& operator=(const MemoryCommandFiles&) = delete;

  std::unique_ptr<Disk> current_directory() override;
  void write_whole(const std::string& path, std::string_view bytes) override;
  /// Kept in memory; committed, it is one of outputs().
  std::unique_ptr<StagedOutput> stage(const std::string& path) override;
  /// The folder is known to this fake; "." and "" always exist, a parent must be one.
  bool make_folder(const std::string& path) override;
  void remove_empty_folder(const std::string& path) noexcept override;

 private:
  class MemoryStagedOutput;
  /// Throws CommandFileError when writing `path` fails or is refused.
  void check_output(const std::string& path) const;
  bool is_folder(const std::string& path) const;
  /// A new real folder inside this fake's temporary folder.
  std::filesystem::path real_folder();

  MemoryDisk disk_;
  std::map<std::string, std::string> outputs_;
  std::set<std::string> folders_;
  std::string write_failure_;
  std::filesystem::path temporaries_;
  int real_folders_ = 0;
};

}  // namespace frontend
