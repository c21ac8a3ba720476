#include "frontend/platform/posix_printer_port.h"

#include <fcntl.h>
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

void PosixPrinterPort::send(std::string_view bytes) {
  const int fd = ::open(kPrinterFileName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) raise_error(err::kDeviceTimeout);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = printer_error(errno);
      ::close(fd);
      raise_error(code);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) raise_error(err::kDeviceIoError);
}

}  // namespace frontend
