#include "frontend/testing/memory_command_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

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

// The content in memory until a library asks for a file name; then in that file.
class MemoryCommandFiles::MemoryStagedOutput : public StagedOutput {
 public:
  MemoryStagedOutput(const std::string& path, MemoryCommandFiles& files)
      : StagedOutput(path), files_(files) {}

  void write(std::string_view bytes) override {
    content_ = bytes;
    if (!content_file_.empty()) std::ofstream(content_file_, std::ios::binary | std::ios::trunc) << content_;
  }
  std::string content_path() override {
    if (content_file_.empty()) {
      content_file_ = files_.real_folder() / "content";
      std::ofstream(content_file_, std::ios::binary) << content_;
    }
    return content_file_.string();
  }
  std::string scratch_folder() override {
    if (scratch_.empty()) scratch_ = files_.real_folder();
    return scratch_.string();
  }
  void commit() override {
    if (!content_file_.empty()) {
      std::ifstream in(content_file_, std::ios::binary);
      content_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    files_.outputs_[destination()] = content_;
  }

 private:
  MemoryCommandFiles& files_;
  std::string content_;
  std::filesystem::path content_file_;
  std::filesystem::path scratch_;
};

MemoryCommandFiles::~MemoryCommandFiles() {
  std::error_code ignored;
  if (!temporaries_.empty()) std::filesystem::remove_all(temporaries_, ignored);
}

std::unique_ptr<Disk> MemoryCommandFiles::current_directory() {
  return std::make_unique<DiskView>(disk_);
}

void MemoryCommandFiles::check_output(const std::string& path) const {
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
}

void MemoryCommandFiles::write_whole(const std::string& path, std::string_view bytes) {
  check_output(path);
  outputs_[path] = std::string(bytes);
}

std::unique_ptr<StagedOutput> MemoryCommandFiles::stage(const std::string& path) {
  check_output(path);
  return std::make_unique<MemoryStagedOutput>(path, *this);
}

bool MemoryCommandFiles::is_folder(const std::string& path) const {
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  return normal.empty() || normal == "." || normal == "./" || folders_.count(normal) > 0;
}

bool MemoryCommandFiles::make_folder(const std::string& path) {
  if (is_folder(path)) return false;
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  if (!is_folder(normal.parent_path().string())) throw CommandFileError(path + ": No such file or directory");
  folders_.insert(normal.string());
  return true;
}

void MemoryCommandFiles::remove_empty_folder(const std::string& path) noexcept {
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  for (const auto& [output, bytes] : outputs_) {
    if (std::filesystem::path(output).lexically_normal().parent_path() == normal) return;
  }
  folders_.erase(normal);
}

std::filesystem::path MemoryCommandFiles::real_folder() {
  std::random_device random;
  while (temporaries_.empty()) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("memory-command-files-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) temporaries_ = folder;
  }
  const std::filesystem::path folder = temporaries_ / std::to_string(++real_folders_);
  std::filesystem::create_directory(folder);
  return folder;
}

}  // namespace frontend
