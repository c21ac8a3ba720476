#include "frontend/platform/system_paper.h"

#include <cstdlib>

#include "frontend/platform/whole_file.h"

namespace frontend {

namespace {

constexpr const char* kSystemPaperFile = "/etc/papersize";
// The file holds one name; more than this is not a papersize file and is not read on.
constexpr std::uintmax_t kMostFileBytes = 4096;

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> file_text(const std::string& path) {
  try {
    return read_whole_file(path, kMostFileBytes, BeyondLimit::kCut);
  } catch (const FileReadError&) {
    return std::nullopt;  // an unreadable papersize file says nothing
  }
}

}  // namespace

SystemPaper read_system_paper() {
  const std::optional<std::string> file = variable("PAPERCONF");
  return {variable("PAPERSIZE"), file_text(file && !file->empty() ? *file : kSystemPaperFile)};
}

}  // namespace frontend
