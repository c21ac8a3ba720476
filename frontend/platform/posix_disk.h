#pragma once
// The real file system: files of the current directory, or of one given directory.

#include <string>
#include <utility>

#include "frontend/files/disk.h"

namespace frontend {

class PosixDisk : public Disk {
 public:
  /// The files of `directory`; with none, of the current directory (names used as given).
  explicit PosixDisk(std::string directory = {}) : directory_(std::move(directory)) {}

  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override;

 private:
  /// The path of a name of this disk's directory.
  std::string path_of(const std::string& name) const;

  std::string directory_;
};

/// The program's error code for an operating-system error number.
int error_code_for_errno(int error_number);

}  // namespace frontend
