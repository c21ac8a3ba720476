#include "apps/posix_card_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace apps {

std::optional<std::string> PosixCardSystem::variable(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> PosixCardSystem::read_file(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (error) throw mtm::CardError(path + ": " + error.message());
  if (status.type() != fs::file_type::regular) throw mtm::CardError(path + ": not a regular file");
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > kMaxCardBytes) throw mtm::CardError(path + ": larger than 16 MiB, not a card");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw mtm::CardError(path + ": " + std::strerror(errno));
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw mtm::CardError(path + ": " + std::strerror(errno));
  return text;
}

}  // namespace apps
