/*
 * Keeps two versions of a file tree, the one programs see and the one a power cut leaves, each as
 * a map from names to shared inodes. Writes and name changes touch the first; syncing a file
 * copies its contents to the durable side, and commit does so for the files still waiting and then
 * for the names. Configured error codes are checked before a change is made, and the change hook
 * runs just ahead of it, so a test can cut the power at that point.
 */
#include "frontend/testing/memory_disk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontend/console/errors.h"

namespace frontend {

// Shared by the name maps and by open files, so a handle keeps working on its inode after the name
// is removed or replaced.
struct MemoryDisk::Inode {
  std::vector<uint8_t> data;     ///< as programs read it
  std::vector<uint8_t> durable;  ///< what a power cut leaves
  bool unsynced = false;
};

struct MemoryDisk::Shared {
  std::map<std::string, std::shared_ptr<Inode>> names;
  std::map<std::string, std::shared_ptr<Inode>> durable_names;
  bool names_unsynced = false;
  /// Files written since the last commit, in the order first written.
  std::vector<std::shared_ptr<Inode>> unsynced;
  /// Lock name to the view holding it.
  std::map<std::string, const MemoryDisk*> locks;
};

class MemoryFile : public DiskFile {
 public:
  MemoryFile(MemoryDisk& disk, std::shared_ptr<MemoryDisk::Inode> inode)
      : disk_(disk), inode_(std::move(inode)) {}

  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    const std::vector<uint8_t>& bytes = inode_->data;
    if (offset >= bytes.size()) return 0;
    const size_t n = std::min(size, static_cast<size_t>(bytes.size() - offset));
    if (n > 0) std::memcpy(data, bytes.data() + offset, n);
    return n;
  }

  void write_at(uint64_t offset, const uint8_t* data, size_t size) override {
    ++disk_.writes_;
    if (disk_.write_error_ != 0) raise_error(disk_.write_error_);
    disk_.changing();
    size_t n = size;
    // Copied first because take_cut clears the limit. With a limit of 3, a write of 8 bytes stores
    // 3 and then raises kDiskFull.
    const std::optional<size_t> cut_after = disk_.cut_after_;
    const bool cut = disk_.take_cut();
    if (cut) n = std::min(size, *cut_after);
    std::vector<uint8_t>& bytes = written();
    if (bytes.size() < offset + n) bytes.resize(offset + n, 0);
    if (n > 0) std::memcpy(bytes.data() + offset, data, n);
    if (cut) raise_error(err::kDiskFull);
  }

  uint64_t size() override { return inode_->data.size(); }
  void truncate(uint64_t size) override {
    disk_.changing();
    written().resize(static_cast<size_t>(size), 0);
  }
  // Makes the contents durable but not the name: a new file synced without a commit is gone after
  // a power cut.
  void sync() override {
    ++disk_.syncs_;
    disk_.changing();
    disk_.sync_inode(*inode_);
  }

 private:
  std::vector<uint8_t>& written() {
    // The flag keeps an inode from being queued again while it waits. After a sync and another
    // write it can be queued twice; commit then syncs it at the first entry and skips the second.
    if (!inode_->unsynced) {
      inode_->unsynced = true;
      disk_.shared_->unsynced.push_back(inode_);
    }
    return inode_->data;
  }
  MemoryDisk& disk_;
  std::shared_ptr<MemoryDisk::Inode> inode_;
};

MemoryDisk::MemoryDisk() : shared_(std::make_shared<Shared>()) {}

MemoryDisk::MemoryDisk(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

MemoryDisk::~MemoryDisk() {
  release_project();  // as the kernel does when a process ends
}

std::unique_ptr<MemoryDisk> MemoryDisk::another_instance() {
  return std::unique_ptr<MemoryDisk>(new MemoryDisk(shared_));
}

void MemoryDisk::changing() {
  if (before_change_) before_change_();
}

void MemoryDisk::sync_inode(Inode& inode) {
  inode.durable = inode.data;
  inode.unsynced = false;
}

bool MemoryDisk::take_cut() {
  if (!cut_after_.has_value()) return false;
  // With a skip of 2, two writes pass and the third is cut; the fault is then used up.
  if (cut_skip_ > 0) {
    --cut_skip_;
    return false;
  }
  cut_after_.reset();
  return true;
}

std::shared_ptr<MemoryDisk::Inode> MemoryDisk::inode(const std::string& name) const {
  auto it = shared_->names.find(name);
  return it == shared_->names.end() ? nullptr : it->second;
}

std::string MemoryDisk::resolve(const std::string& name) {
  if (shared_->names.count(name) != 0) return name;
  for (const auto& [existing, file] : shared_->names) {
    if (same_name_ignoring_case(existing, name)) return existing;
  }
  return name;
}

bool MemoryDisk::exists(const std::string& name) {
  return shared_->names.count(resolve(name)) != 0;
}

std::unique_ptr<DiskFile> MemoryDisk::open(const std::string& name, OpenHow how) {
  if (open_error_ != 0) raise_error(open_error_);
  const std::string path = resolve(name);
  // Looked up by the resolved name, so for an existing file the fault must be set under its stored
  // spelling.
  if (auto it = file_open_errors_.find(path); it != file_open_errors_.end()) raise_error(it->second);
  std::shared_ptr<Inode> file = inode(path);
  if (how == OpenHow::kMustExist && !file) raise_error(err::kFileNotFound);
  if (how != OpenHow::kMustExist && write_error_ != 0 && (!file || how == OpenHow::kCreateOrTruncate)) {
    raise_error(write_error_);
  }
  if (!file) {
    changing();
    file = std::make_shared<Inode>();
    shared_->names[path] = file;
    shared_->names_unsynced = true;
  }
  auto opened = std::make_unique<MemoryFile>(*this, file);
  // An empty file is not truncated, which spares a call of the change hook where nothing would
  // change.
  if (how == OpenHow::kCreateOrTruncate && !file->data.empty()) opened->truncate(0);
  return opened;
}

void MemoryDisk::replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  ++writes_;
  if (open_error_ != 0) raise_error(open_error_);
  if (write_error_ != 0) raise_error(write_error_);
  if (take_cut()) raise_error(err::kDiskFull);  // the temporary file is lost; the old content stays
  changing();
  // A new inode leaves the old one untouched, and durable_names still points to that one, so a
  // power cut before the commit brings back the last durable content.
  auto file = std::make_shared<Inode>();
  file->data = bytes;
  file->unsynced = true;
  shared_->unsynced.push_back(file);
  shared_->names[resolve(name)] = file;
  shared_->names_unsynced = true;
}

void MemoryDisk::remove(const std::string& name) {
  const std::string path = resolve(name);
  if (shared_->names.count(path) == 0) return;
  changing();
  shared_->names.erase(path);
  shared_->names_unsynced = true;
}

void MemoryDisk::commit() {
  // Each step is one fsync: a power cut can fall between any two of them.
  std::vector<std::shared_ptr<Inode>> files;
  // Contents go first and names last. In the reverse order a cut in between could leave a durable
  // name on a file whose contents were not yet durable.
  files.swap(shared_->unsynced);
  for (const std::shared_ptr<Inode>& file : files) {
    if (!file->unsynced) continue;
    changing();
    sync_inode(*file);
  }
  if (shared_->names_unsynced) {
    changing();
    shared_->durable_names = shared_->names;
    shared_->names_unsynced = false;
  }
}

void MemoryDisk::power_cut() {
  // Names are restored first: files created since the last commit drop out and files removed since
  // then return, and only then are contents rolled back.
  shared_->names = shared_->durable_names;
  for (auto& [name, file] : shared_->names) {
    file->data = file->durable;
    file->unsynced = false;
  }
  shared_->unsynced.clear();
  shared_->names_unsynced = false;
}

void MemoryDisk::claim_project(const std::string& project) {
  const std::string lock = project_lock_name(project);
  if (claimed_ == lock) return;
  auto it = shared_->locks.find(lock);
  // Checked before the old lock is released, so a refused claim leaves this view with the project
  // it had.
  if (it != shared_->locks.end() && it->second != this) raise_error(err::kWriteProtected);
  release_project();
  shared_->locks[lock] = this;
  claimed_ = lock;
}

void MemoryDisk::release_project() {
  if (claimed_.empty()) return;
  shared_->locks.erase(claimed_);
  claimed_.clear();
}

std::vector<uint8_t> MemoryDisk::bytes(const std::string& name) const {
  const std::shared_ptr<Inode> file = inode(name);
  return file ? file->data : std::vector<uint8_t>{};
}

std::string MemoryDisk::text(const std::string& name) const {
  const std::vector<uint8_t> b = bytes(name);
  return std::string(b.begin(), b.end());
}

// Takes the name exactly as given, and neither runs the change hook nor counts as a write. An
// existing inode is reused, so open handles see the new bytes.
void MemoryDisk::put(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::shared_ptr<Inode>& file = shared_->names[name];
  if (!file) file = std::make_shared<Inode>();
  file->data = bytes;
  sync_inode(*file);
  shared_->durable_names[name] = file;
}

void MemoryDisk::put(const std::string& name, std::string_view text) {
  put(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> MemoryDisk::names() const {
  std::vector<std::string> out;
  for (const auto& [name, file] : shared_->names) out.push_back(name);
  return out;
}

}  // namespace frontend
