#pragma once
// A view of a disk that never writes: for the command-line tools that read a project's
// files and must leave every data file exactly as it is.

#include "frontend/files/disk.h"

namespace frontend {

/// Opens existing files for reading only. An open that would create or empty a file, a
/// replace, a removal, and any write or cut through a file it opened raise error 70 (write
/// protected); a missing file gives 53 whatever the mode asked for.
class ReadOnlyDisk : public Disk {
 public:
  explicit ReadOnlyDisk(Disk& disk) : disk_(disk) {}

  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  void remove(const std::string& name) override;
  /// A read-only view is never a project's writer: error 70.
  void claim_project(const std::string& project) override;
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }

 private:
  Disk& disk_;
};

}  // namespace frontend
