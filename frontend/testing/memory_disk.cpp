#include "frontend/testing/memory_disk.h"

#include <algorithm>
#include <cstring>

#include "frontend/console/errors.h"

namespace frontend {

class MemoryFile : public DiskFile {
 public:
  MemoryFile(MemoryDisk& disk, std::string name) : disk_(disk), name_(std::move(name)) {}

  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    const std::vector<uint8_t>& bytes = content();
    if (offset >= bytes.size()) return 0;
    const size_t n = std::min(size, static_cast<size_t>(bytes.size() - offset));
    if (n > 0) std::memcpy(data, bytes.data() + offset, n);
    return n;
  }

  void write_at(uint64_t offset, const uint8_t* data, size_t size) override {
    ++disk_.writes_;
    if (disk_.write_error_ != 0) raise_error(disk_.write_error_);
    size_t n = size;
    const std::optional<size_t> cut_after = disk_.cut_after_;
    const bool cut = disk_.take_cut();
    if (cut) n = std::min(size, *cut_after);
    std::vector<uint8_t>& bytes = content();
    if (bytes.size() < offset + n) bytes.resize(offset + n, 0);
    if (n > 0) std::memcpy(bytes.data() + offset, data, n);
    if (cut) raise_error(err::kDiskFull);
  }

  uint64_t size() override { return content().size(); }
  void truncate(uint64_t size) override { content().resize(static_cast<size_t>(size), 0); }
  void sync() override { ++disk_.syncs_; }

 private:
  std::vector<uint8_t>& content() { return disk_.files_[name_]; }
  MemoryDisk& disk_;
  std::string name_;
};

bool MemoryDisk::take_cut() {
  if (!cut_after_.has_value()) return false;
  if (cut_skip_ > 0) {
    --cut_skip_;
    return false;
  }
  cut_after_.reset();
  return true;
}

std::string MemoryDisk::resolve(const std::string& name) {
  if (files_.count(name) != 0) return name;
  for (const auto& [existing, bytes] : files_) {
    if (same_name_ignoring_case(existing, name)) return existing;
  }
  return name;
}

bool MemoryDisk::exists(const std::string& name) {
  return files_.count(resolve(name)) != 0;
}

std::unique_ptr<DiskFile> MemoryDisk::open(const std::string& name, OpenHow how) {
  if (open_error_ != 0) raise_error(open_error_);
  const std::string path = resolve(name);
  if (auto it = file_open_errors_.find(path); it != file_open_errors_.end()) raise_error(it->second);
  const bool present = files_.count(path) != 0;
  if (how == OpenHow::kMustExist && !present) raise_error(err::kFileNotFound);
  if (how != OpenHow::kMustExist && write_error_ != 0 && (!present || how == OpenHow::kCreateOrTruncate)) {
    raise_error(write_error_);
  }
  if (how == OpenHow::kCreateOrTruncate) files_[path].clear();
  if (!present) files_[path];
  return std::make_unique<MemoryFile>(*this, path);
}

void MemoryDisk::replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  ++writes_;
  if (open_error_ != 0) raise_error(open_error_);
  if (write_error_ != 0) raise_error(write_error_);
  if (take_cut()) raise_error(err::kDiskFull);  // the temporary file is lost; the old content stays
  files_[resolve(name)] = bytes;
}

std::vector<uint8_t> MemoryDisk::bytes(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? std::vector<uint8_t>{} : it->second;
}

std::string MemoryDisk::text(const std::string& name) const {
  const std::vector<uint8_t> b = bytes(name);
  return std::string(b.begin(), b.end());
}

void MemoryDisk::put(const std::string& name, const std::vector<uint8_t>& bytes) {
  files_[name] = bytes;
}

void MemoryDisk::put(const std::string& name, std::string_view text) {
  files_[name] = std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<std::string> MemoryDisk::names() const {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files_) out.push_back(name);
  return out;
}

}  // namespace frontend
