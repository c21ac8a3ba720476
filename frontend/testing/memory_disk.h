#pragma once
// An in-memory file system for tests, which can be told to fail: a missing directory,
// a read-only or full disk, a file that cannot be opened, a write that stops halfway.
//
// It also models what survives a power cut: like a page cache, every write, new file,
// rename and removal stays volatile until a sync of the file (its contents) or a commit
// (the contents of every file written since, then the directory), and power_cut() drops
// whatever is still volatile. Files put by a test are durable from the start.
//
// Several instances of a program on one disk are views made by another_instance(): they
// share the files and the project locks; each has its own faults and lock owner.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "frontend/files/disk.h"

namespace frontend {

class MemoryDisk : public Disk {
 public:
  MemoryDisk();
  ~MemoryDisk() override;

  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  void remove(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override;
  void claim_project(const std::string& project) override;
  void release_project() override;
  void commit() override;

  /// A second program on the same files: its claims compete with this one's.
  std::unique_ptr<MemoryDisk> another_instance();
  /// The project this view holds the lock of ("" when none).
  std::string claimed_project() const { return claimed_; }

  /// The bytes of a file (empty when it does not exist).
  std::vector<uint8_t> bytes(const std::string& name) const;
  std::string text(const std::string& name) const;
  /// Puts a durable file (as if it had long been on the disk).
  void put(const std::string& name, const std::vector<uint8_t>& bytes);
  void put(const std::string& name, std::string_view text);
  std::vector<std::string> names() const;

  // Power cuts ---------------------------------------------------------------------------
  /// Drops every change not yet made durable: files and names return to their durable state.
  void power_cut();
  /// Called before every change that a power cut could separate from the next: a write, a
  /// cut, a replace, a removal, a sync of a file, and each step of a commit.
  void before_each_change(std::function<void()> hook) { before_change_ = std::move(hook); }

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
  struct Inode;
  struct Shared;
  explicit MemoryDisk(std::shared_ptr<Shared> shared);
  std::shared_ptr<Inode> inode(const std::string& name) const;
  /// Runs the change hook; every change goes through here.
  void changing();
  /// Makes one file's contents durable.
  void sync_inode(Inode& inode);

  std::shared_ptr<Shared> shared_;
  std::string claimed_;
  std::function<void()> before_change_;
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
