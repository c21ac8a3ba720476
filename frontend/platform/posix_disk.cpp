#include "frontend/platform/posix_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frontend/console/errors.h"

namespace frontend {

int error_code_for_errno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return err::kAccessDenied;
    case EROFS: return err::kWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EIO: return err::kDeviceIoError;
    case ENOMEM: return err::kOutOfMemory;
    case ENXIO:
    case ENODEV: return err::kDiskNotReady;
    case ENAMETOOLONG:
    case EINVAL: return err::kFileNotFound;
    default: return err::kSystemFailure;
  }
}

namespace {

// A missing file in a directory that itself has gone is "path not found".
[[noreturn]] void raise_for_errno(int e, const char* directory = ".") {
  if (e == ENOENT) {
    struct stat st;
    if (::stat(directory, &st) != 0 || st.st_nlink == 0) raise_error(err::kPathNotFound);
  }
  raise_error(error_code_for_errno(e));
}

class PosixFile : public DiskFile {
 public:
  /// `write_error` is the errno that writes give on a file opened for reading only.
  explicit PosixFile(int fd, int write_error = 0) : fd_(fd), write_error_(write_error) {}
  ~PosixFile() override { ::close(fd_); }

  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd_, data + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        raise_for_errno(errno);
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

  void write_at(uint64_t offset, const uint8_t* data, size_t size) override {
    if (write_error_ != 0) raise_for_errno(write_error_);
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        raise_for_errno(errno);
      }
      done += static_cast<size_t>(n);
    }
  }

  uint64_t size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) raise_for_errno(errno);
    return static_cast<uint64_t>(st.st_size);
  }

  void truncate(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) raise_for_errno(errno);
  }

  void sync() override {
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) raise_for_errno(errno);
  }

 private:
  int fd_;
  int write_error_;
};

}  // namespace

std::string PosixDisk::path_of(const std::string& name) const {
  return directory_.empty() ? name : directory_ + "/" + name;
}

std::string PosixDisk::resolve(const std::string& name) {
  struct stat st;
  if (::lstat(path_of(name).c_str(), &st) == 0) return name;
  DIR* dir = ::opendir(directory_.empty() ? "." : directory_.c_str());
  if (dir == nullptr) return name;
  std::string found = name;
  while (const dirent* entry = ::readdir(dir)) {
    if (same_name_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

bool PosixDisk::exists(const std::string& name) {
  struct stat st;
  return ::stat(path_of(resolve(name)).c_str(), &st) == 0;
}

std::unique_ptr<DiskFile> PosixDisk::open(const std::string& name, OpenHow how) {
  int flags = O_CLOEXEC;
  switch (how) {
    case OpenHow::kMustExist: flags |= O_RDONLY; break;
    case OpenHow::kCreateOrTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenHow::kCreateIfMissing: flags |= O_RDWR | O_CREAT; break;
  }
  const std::string path = path_of(resolve(name));
  int fd = ::open(path.c_str(), flags, 0666);
  int write_error = 0;
  if (fd < 0 && how == OpenHow::kCreateIfMissing && (errno == EACCES || errno == EROFS)) {
    // A file that may not be written can still be read (reviews of a read-only copy);
    // writing to it then fails as the open would have.
    write_error = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) errno = write_error;
  }
  if (fd < 0) raise_for_errno(errno, directory_.empty() ? "." : directory_.c_str());
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    raise_error(err::kAccessDenied);
  }
  return std::make_unique<PosixFile>(fd, write_error);
}

void PosixDisk::replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = path_of(resolve(name));
  const std::string temporary = path + ".new";
  {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) raise_for_errno(errno);
    PosixFile file(fd);
    file.write_at(0, bytes.data(), bytes.size());
    file.sync();
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    raise_for_errno(saved);
  }
}

}  // namespace frontend
