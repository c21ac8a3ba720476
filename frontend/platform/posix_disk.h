#pragma once
// The real file system: files of the current directory.

#include "frontend/files/disk.h"

namespace frontend {

class PosixDisk : public Disk {
 public:
  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override;
};

/// The program's error code for an operating-system error number.
int error_code_for_errno(int error_number);

}  // namespace frontend
