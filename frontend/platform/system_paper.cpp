#include "frontend/platform/system_paper.h"

#include <cstdlib>
#include <fstream>

namespace frontend {

namespace {

constexpr const char* kSystemPaperFile = "/etc/papersize";
// The file holds one name; more than this is not a papersize file and is not read on.
constexpr std::streamsize kMostFileBytes = 4096;

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(kMostFileBytes), '\0');
  in.read(text.data(), kMostFileBytes);
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

SystemPaper read_system_paper() {
  const std::optional<std::string> file = variable("PAPERCONF");
  return {variable("PAPERSIZE"), file_text(file && !file->empty() ? *file : kSystemPaperFile)};
}

}  // namespace frontend
