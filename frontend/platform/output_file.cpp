#include "frontend/platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontend {

namespace {

std::string reason_of(int error_number) {
  return std::strerror(error_number);
}

// Opens a new file of its own under a name no other file has, mode 0666 less the umask.
int create_temporary(const std::filesystem::path& destination, std::filesystem::path& temporary) {
  const std::filesystem::path dir = destination.has_parent_path() ? destination.parent_path() : ".";
  const std::string stem = "." + destination.filename().string() + ".tmp" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporary = dir / (stem + std::to_string(attempt));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt >= 1000) return fd;
  }
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path destination) : destination_(std::move(destination)) {
  std::error_code ignored;
  if (destination_.empty() || std::filesystem::is_directory(destination_, ignored)) {
    throw error(reason_of(EISDIR));
  }
  const int fd = create_temporary(destination_, temporary_);
  if (fd < 0) {
    const int e = errno;
    temporary_.clear();
    throw error(reason_of(e));
  }
  ::close(fd);
}

OutputFile::~OutputFile() {
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::write(std::string_view bytes) {
  const int fd = ::open(temporary_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw error(reason_of(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      throw error(reason_of(e));
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw error(reason_of(errno));
}

void OutputFile::commit() {
  const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw error(reason_of(errno));
  const bool synced = ::fsync(fd) == 0;
  const int e = errno;
  ::close(fd);
  if (!synced) throw error(reason_of(e));
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) throw error(reason_of(errno));
  committed_ = true;
}

OutputError OutputFile::error(const std::string& reason) const {
  return OutputError(destination_.string() + ": " + reason);
}

}  // namespace frontend
