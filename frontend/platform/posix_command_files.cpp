#include "frontend/platform/posix_command_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/platform/posix_disk.h"

namespace frontend {

namespace {

[[noreturn]] void fail(const std::string& path, int error_number) {
  throw CommandFileError(path + ": " + std::strerror(error_number));
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes every byte; false with errno set when the file takes no more.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::unique_ptr<Disk> PosixCommandFiles::directory(const std::string& directory) {
  if (directory.empty()) return std::make_unique<PosixDisk>();
  struct stat st;
  if (::stat(directory.c_str(), &st) != 0) fail(directory, errno);
  if (!S_ISDIR(st.st_mode)) fail(directory, ENOTDIR);
  return std::make_unique<PosixDisk>(directory);
}

void PosixCommandFiles::write_whole(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) fail(path, errno);
  const bool written = ::fchmod(fd, new_file_mode()) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 && written) {
    const int close_error = errno;
    ::unlink(temporary.c_str());
    fail(path, close_error);
  }
  if (!written) {
    ::unlink(temporary.c_str());
    fail(path, write_error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    fail(path, rename_error);
  }
}

}  // namespace frontend
