#include "frontend/files/disk.h"

#include <cctype>

namespace frontend {

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string project_lock_name(std::string_view project) {
  std::string name(project);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + ".LCK";
}

std::optional<std::vector<uint8_t>> read_whole_file(Disk& disk, const std::string& name) {
  if (!disk.exists(name)) return std::nullopt;
  const std::unique_ptr<DiskFile> file = disk.open(name, OpenHow::kMustExist);
  std::vector<uint8_t> bytes(static_cast<size_t>(file->size()));
  bytes.resize(file->read_at(0, bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace frontend
