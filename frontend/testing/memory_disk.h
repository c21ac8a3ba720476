#pragma once
// An in-memory file system for tests, which can be told to fail: a missing directory,
// a read-only or full disk, a file that cannot be opened, a write that stops halfway.

#include <map>
#include <optional>
#include <set>

#include "frontend/files/disk.h"

namespace frontend {

class MemoryDisk : public Disk {
 public:
  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override;

  /// The bytes of a file (empty when it does not exist).
  std::vector<uint8_t> bytes(const std::string& name) const;
  std::string text(const std::string& name) const;
  void put(const std::string& name, const std::vector<uint8_t>& bytes);
  void put(const std::string& name, std::string_view text);
  void remove(const std::string& name) { files_.erase(name); }
  std::vector<std::string> names() const;

  // Faults -----------------------------------------------------------------------------
  /// Every open fails with this error code (0: no fault).
  void fail_opens_with(int code) { open_error_ = code; }
  /// Opening this one file fails with the code.
  void fail_open_of(const std::string& name, int code) { file_open_errors_[name] = code; }
  /// Writes fail with this code (61 disk full, 70 write-protected ...).
  void fail_writes_with(int code) { write_error_ = code; }
  /// The next write stores only its first `bytes` bytes, then fails with error 61.
  void cut_next_write_after(size_t bytes) { cut_write_after(0, bytes); }
  /// As cut_next_write_after, for the write that follows `skip` good writes (a file
  /// replacement counts as one write).
  void cut_write_after(long skip, size_t bytes) {
    cut_skip_ = skip;
    cut_after_ = bytes;
  }
  long writes() const { return writes_; }
  long syncs() const { return syncs_; }

 private:
  friend class MemoryFile;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::map<std::string, int> file_open_errors_;
  int open_error_ = 0;
  int write_error_ = 0;
  std::optional<size_t> cut_after_;
  long cut_skip_ = 0;
  /// Whether the write now starting is the one to cut (it then takes the fault away).
  bool take_cut();
  long writes_ = 0;
  long syncs_ = 0;
};

}  // namespace frontend
