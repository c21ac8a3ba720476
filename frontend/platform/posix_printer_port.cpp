#include "frontend/platform/posix_printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frontend/console/errors.h"

namespace frontend {

namespace {
int printer_error(int e) {
  if (e == ENOSPC || e == EDQUOT || e == EFBIG) return err::kOutOfPaper;
  return err::kDeviceIoError;
}
}  // namespace

PosixPrinterPort::~PosixPrinterPort() {
  if (fd_ >= 0) {
    ::fsync(fd_);
    ::close(fd_);
  }
}

// O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO or a device from blocking the open;
// whatever opened is then kept only when it is a regular file.
void PosixPrinterPort::open_file() {
  const int fd =
      ::open(kPrinterFileName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) raise_error(err::kDeviceTimeout);
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    raise_error(err::kDeviceTimeout);
  }
  fd_ = fd;
}

void PosixPrinterPort::close_file() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) raise_error(err::kDeviceIoError);
}

void PosixPrinterPort::send(std::string_view bytes) {
  if (fd_ >= 0) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_nlink == 0) close_file();  // removed: print to a new one
  }
  if (fd_ < 0) open_file();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = printer_error(errno);
      ::close(fd_);
      fd_ = -1;
      raise_error(code);
    }
    done += static_cast<size_t>(n);
  }
}

void PosixPrinterPort::flush() {
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0 && errno != EINVAL) {
    const int code = printer_error(errno);
    ::close(fd_);
    fd_ = -1;
    raise_error(code);
  }
  close_file();
}

}  // namespace frontend
