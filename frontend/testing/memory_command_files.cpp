#include "frontend/testing/memory_command_files.h"

#include <filesystem>

#include "frontend/files/protected_files.h"

namespace frontend {

namespace {

// A disk that hands everything to a disk owned elsewhere.
class DiskView : public Disk {
 public:
  explicit DiskView(Disk& disk) : disk_(disk) {}
  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override {
    return disk_.open(name, how);
  }
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override {
    disk_.replace(name, bytes);
  }
  void remove(const std::string& name) override { disk_.remove(name); }
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }
  void claim_project(const std::string& project) override { disk_.claim_project(project); }
  void release_project() override { disk_.release_project(); }
  void commit() override { disk_.commit(); }

 private:
  Disk& disk_;
};

}  // namespace

std::unique_ptr<Disk> MemoryCommandFiles::current_directory() {
  return std::make_unique<DiskView>(disk_);
}

void MemoryCommandFiles::write_whole(const std::string& path, std::string_view bytes) {
  if (!write_failure_.empty()) throw CommandFileError(path + ": " + write_failure_);
  const std::filesystem::path output = std::filesystem::path(path).lexically_normal();
  if (const auto kind = protected_file_kind(output.filename().string())) {
    throw CommandFileError(path + ": refused: the output would replace " + std::string(*kind));
  }
  for (const std::string& input : inputs()) {
    if (same_name_ignoring_case(std::filesystem::path(input).lexically_normal().string(), output.string())) {
      throw CommandFileError(path + ": refused: the output is the command's input " + input);
    }
  }
  outputs_[path] = std::string(bytes);
}

}  // namespace frontend
