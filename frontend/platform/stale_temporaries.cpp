#include "frontend/platform/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

namespace frontend {

namespace {

// Calls `visit(fd, name)` for each entry of the folder open as `fd`, then closes `fd`
// (also when the folder cannot be read).
void for_each_entry(int fd, const std::function<void(int fd, const char* name)>& visit) {
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) visit(fd, entry->d_name);
  ::closedir(dir);
}

// The type bits of the entry `name` of the folder `fd`, a link not followed; 0 when unknown.
mode_t entry_type(int fd, const char* name) {
  struct stat st;
  if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return st.st_mode & S_IFMT;
}

// Removes the regular files of the folder `name` of `parent`, then the folder.
void remove_folder_of_files(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  for_each_entry(fd, [](int folder, const char* entry) {
    if (S_ISREG(entry_type(folder, entry))) ::unlinkat(folder, entry, 0);
  });
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

std::optional<pid_t> process_id_of(std::string_view digits) {
  if (digits.size() < 2 || digits.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 2 || value > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(value);
}

std::optional<pid_t> process_id_and_count(std::string_view text, char separator) {
  const size_t mark = text.find(separator);
  if (mark == std::string_view::npos || mark + 1 == text.size()) return std::nullopt;
  for (char c : text.substr(mark + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return process_id_of(text.substr(0, mark));
}

bool process_is_gone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void remove_stale_temporaries(const std::filesystem::path& directory, const TemporaryOwner& owner) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for_each_entry(fd, [&owner](int folder, const char* entry) {
    const std::optional<pid_t> pid = owner(entry);
    if (!pid || !process_is_gone(*pid)) return;
    const mode_t type = entry_type(folder, entry);
    if (S_ISREG(type)) ::unlinkat(folder, entry, 0);
    if (S_ISDIR(type)) remove_folder_of_files(folder, entry);
  });
}

}  // namespace frontend
