#include "frontend/platform/output_guard.h"

#include <dirent.h>
#include <sys/stat.h>

#include "frontend/files/protected_files.h"

namespace frontend {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string refusal_for(std::string_view name, std::string_view kind) {
  return "refused: the output is " + std::string(name) + ", " + std::string(kind);
}

// The file of `folder` with a protected name that `target` is (by device and inode).
std::optional<std::string> protected_file_in(const std::filesystem::path& folder, const struct stat& target) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> refusal;
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<std::string_view> kind = protected_file_kind(entry->d_name);
    struct stat st;
    if (kind && ::stat((folder / entry->d_name).c_str(), &st) == 0 && same_file(st, target)) {
      refusal = refusal_for(entry->d_name, *kind);
      break;
    }
  }
  ::closedir(dir);
  return refusal;
}

}  // namespace

std::optional<std::string> output_refusal(const std::filesystem::path& destination,
                                          const std::vector<std::filesystem::path>& inputs) {
  if (const auto kind = protected_file_kind(destination.filename().string())) {
    return "refused: the output would replace " + std::string(*kind);
  }
  struct stat target;
  if (::stat(destination.c_str(), &target) != 0) return std::nullopt;
  std::error_code failed;
  const std::filesystem::path resolved = std::filesystem::canonical(destination, failed);
  if (!failed) {
    if (const auto kind = protected_file_kind(resolved.filename().string())) {
      return refusal_for(resolved.filename().string(), *kind);
    }
  }
  for (const std::filesystem::path& input : inputs) {
    struct stat st;
    if (::stat(input.c_str(), &st) == 0 && same_file(st, target)) {
      return "refused: the output is the command's input " + input.string();
    }
  }
  if (auto refusal = protected_file_in(".", target)) return refusal;
  if (!failed) return protected_file_in(resolved.parent_path(), target);
  return std::nullopt;
}

}  // namespace frontend
