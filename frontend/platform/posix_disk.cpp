#include "frontend/platform/posix_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/protected_files.h"
#include "frontend/platform/stale_temporaries.h"

namespace frontend {

int error_code_for_errno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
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

struct PosixDisk::Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  ~Descriptor() { ::close(fd); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
  bool unsynced = false;
  struct stat status {};  ///< a directory's, from when it was opened
};

namespace {

// Files written between two commits before the commit comes early: every one of them
// holds a descriptor until it is synced.
constexpr size_t kMostUnsynced = 32;

// A missing file in a current directory that itself has gone is "path not found".
[[noreturn]] void raise_for_errno(int e) {
  if (e == ENOENT) {
    struct stat st;
    if (::stat(".", &st) != 0 || st.st_nlink == 0) raise_error(err::kPathNotFound);
  }
  raise_error(error_code_for_errno(e));
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens without following a link or blocking on a FIFO or device, then makes sure the
// file is a regular one (error 75 otherwise); `size` gets its size. Returns -1 with errno
// set when open fails.
int open_regular(const char* path, int flags, mode_t mode = 0666, uint64_t* size = nullptr) {
  const int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raise_error(err::kAccessDenied);
  }
  if (size != nullptr) *size = static_cast<uint64_t>(st.st_size);
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

// A file made by O_CREAT | O_EXCL without following a link is new, so it is a regular file
// and nothing can block its open: no status to check.
int open_new(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Whether a name was found (its lstat in `st`); one that exists and is no regular file is
// refused with error 75.
bool found_regular(bool found, const struct stat& st) {
  if (found && !S_ISREG(st.st_mode)) raise_error(err::kAccessDenied);
  return found;
}

void write_all(int fd, uint64_t offset, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_for_errno(errno);
    }
    done += static_cast<size_t>(n);
  }
}

// fsync; a file system that cannot sync (EINVAL) or a read-only one has nothing to lose.
int sync_error(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

// The name a replacement is written under before its rename: "NAME.~PID.N".
std::string replacement_name(const std::string& path, pid_t process, long n) {
  return path + ".~" + std::to_string(process) + "." + std::to_string(n);
}

// The process of a replacement of one of `project`'s files ("NAME.~PID.N").
std::optional<pid_t> replacement_owner(std::string_view name, std::string_view project) {
  const size_t mark = name.rfind(".~");
  if (mark == std::string_view::npos || !is_project_file(name.substr(0, mark), project)) return std::nullopt;
  const std::string_view rest = name.substr(mark + 2);
  const size_t dot = rest.find('.');
  if (dot == std::string_view::npos || dot + 1 == rest.size()) return std::nullopt;
  for (char c : rest.substr(dot + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return process_id_of(rest.substr(0, dot));
}

}  // namespace

class PosixFile : public DiskFile {
 public:
  /// `write_error` is the errno that writes give on a file opened for reading only.
  /// `size` is the file's size at its open. A file of the project whose lock this process
  /// holds (`sole_writer`) changes only by its writes, so its size is kept, not asked for.
  PosixFile(PosixDisk& disk, int fd, int write_error, uint64_t size, bool sole_writer)
      : disk_(disk),
        file_(std::make_shared<PosixDisk::Descriptor>(fd)),
        write_error_(write_error),
        size_(size),
        size_known_(sole_writer && write_error == 0) {}

  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(file_->fd, data + done, size - done, static_cast<off_t>(offset + done));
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
    disk_.written(file_);
    try {
      write_all(file_->fd, offset, data, size);
    } catch (const RunError&) {
      size_known_ = false;  // part of it may have been written
      throw;
    }
    if (size_known_) size_ = std::max(size_, offset + size);
    disk_.step("written in place");
  }

  uint64_t size() override {
    if (size_known_) return size_;
    struct stat st;
    if (::fstat(file_->fd, &st) != 0) raise_for_errno(errno);
    return static_cast<uint64_t>(st.st_size);
  }

  void truncate(uint64_t size) override {
    disk_.written(file_);
    if (::ftruncate(file_->fd, static_cast<off_t>(size)) != 0) {
      size_known_ = false;
      raise_for_errno(errno);
    }
    size_ = size;
  }

  void sync() override {
    if (const int e = sync_error(file_->fd); e != 0) raise_for_errno(e);
  }

 private:
  PosixDisk& disk_;
  std::shared_ptr<PosixDisk::Descriptor> file_;
  int write_error_;
  uint64_t size_;
  bool size_known_;
};

PosixDisk::PosixDisk() : process_(::getpid()) {}

PosixDisk::~PosixDisk() {
  try {
    commit();
  } catch (const RunError&) {
    // At the very end there is no one left to report a failing disk to.
  }
  release_project();
}

std::string PosixDisk::resolve(const std::string& name) {
  struct stat st;
  return resolve_found(name, st).first;
}

// The name resolved, and whether it was found (its lstat in `st`): one lstat when the name
// is there as typed.
std::pair<std::string, bool> PosixDisk::resolve_found(const std::string& name, struct stat& st) {
  if (::lstat(name.c_str(), &st) == 0) return {name, true};
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return {name, false};
  std::string found = name;
  while (const dirent* entry = ::readdir(dir)) {
    if (same_name_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return {found, found != name && ::lstat(found.c_str(), &st) == 0};
}

bool PosixDisk::exists(const std::string& name) {
  struct stat st;
  return resolve_found(name, st).second;
}

std::unique_ptr<DiskFile> PosixDisk::open(const std::string& name, OpenHow how) {
  int flags = 0;
  switch (how) {
    case OpenHow::kMustExist: flags = O_RDONLY; break;
    case OpenHow::kCreateOrTruncate:  // emptied below, once it is known to be a regular file
    case OpenHow::kCreateIfMissing: flags = O_RDWR | O_CREAT; break;
  }
  struct stat st;
  const auto [path, found] = resolve_found(name, st);
  const bool existed = found_regular(found, st);
  uint64_t size = 0;
  int fd = open_regular(path.c_str(), flags, 0666, &size);
  int write_error = 0;
  if (fd < 0 && how == OpenHow::kCreateIfMissing && (errno == EACCES || errno == EROFS)) {
    // A file that may not be written can still be read (reviews of a read-only copy);
    // writing to it then fails as the open would have.
    write_error = errno;
    fd = open_regular(path.c_str(), O_RDONLY, 0666, &size);
    if (fd < 0) errno = write_error;
  }
  if (fd < 0) raise_for_errno(errno);
  const bool sole_writer = how != OpenHow::kMustExist && lock_ && is_project_file(path, lock_project_);
  auto file = std::make_unique<PosixFile>(*this, fd, write_error, size, sole_writer);
  if (!existed && how != OpenHow::kMustExist) names_changed();
  if (how == OpenHow::kCreateOrTruncate) file->truncate(0);
  return file;
}

void PosixDisk::written(const std::shared_ptr<Descriptor>& file) {
  if (file->unsynced) return;
  if (unsynced_.size() >= kMostUnsynced) commit();
  file->unsynced = true;
  unsynced_.push_back(file);
}

void PosixDisk::names_changed() {
  struct stat here;
  if (::stat(".", &here) != 0) return;
  if (!directories_.empty() && same_file(directories_.back()->status, here)) return;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  auto directory = std::make_shared<Descriptor>(fd);
  if (::fstat(fd, &directory->status) != 0) return;
  directories_.push_back(std::move(directory));
}

void PosixDisk::replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  struct stat st;
  const auto [path, found] = resolve_found(name, st);
  found_regular(found, st);  // a link, FIFO or directory in its place is not replaced
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = replacement_name(path, process_, ++temporaries_);
    fd = open_new(temporary.c_str());
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) raise_for_errno(errno);
  }
  auto file = std::make_shared<Descriptor>(fd);
  step("temporary file created");
  try {
    write_all(fd, 0, bytes.data(), bytes.size());
  } catch (const RunError&) {
    ::unlink(temporary.c_str());
    throw;
  }
  step("temporary file written");
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    raise_for_errno(saved);
  }
  step("renamed");
  // The file the name stood for before is gone: only the newest replacement needs a sync.
  if (auto earlier = replaced_.find(path); earlier != replaced_.end()) {
    unsynced_.erase(std::remove(unsynced_.begin(), unsynced_.end(), earlier->second), unsynced_.end());
  }
  replaced_[path] = file;
  written(file);
  names_changed();
}

void PosixDisk::remove(const std::string& name) {
  const std::string path = resolve(name);
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return;
    raise_for_errno(errno);
  }
  step("removed");
  names_changed();
}

void PosixDisk::commit() {
  int first_error = 0;
  std::vector<std::shared_ptr<Descriptor>> files;
  files.swap(unsynced_);
  replaced_.clear();
  for (const std::shared_ptr<Descriptor>& file : files) {
    step("file to sync");
    file->unsynced = false;
    if (const int e = sync_error(file->fd); e != 0 && first_error == 0) first_error = e;
  }
  std::vector<std::shared_ptr<Descriptor>> directories;
  directories.swap(directories_);
  for (const std::shared_ptr<Descriptor>& directory : directories) {
    step("directory to sync");
    if (const int e = sync_error(directory->fd); e != 0 && first_error == 0) first_error = e;
  }
  if (first_error != 0) raise_for_errno(first_error);
}

namespace {

// The read and write bits of the project's files (those whose names begin with the project
// name, in any case), or 0 when it has none: the lock file gets them, so that whoever may
// write the data files may open the lock too.
mode_t project_files_mode(const std::string& project, const std::string& lock_name) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return 0;
  mode_t mode = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= project.size() || !same_name_ignoring_case(name.substr(0, project.size()), project) ||
        same_name_ignoring_case(name, lock_name)) {
      continue;
    }
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      mode |= st.st_mode & 0666;
    }
  }
  ::closedir(dir);
  return mode;
}

// Opens the lock file for writing, made with the mode of the project's files (and always
// readable and writable by its owner) when it is missing. An existing one that may not be
// opened is another user's lock: error 70. Returns -1 when the directory refuses the file.
int open_lock_file(const std::string& project, const std::string& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    int fd = open_regular(name.c_str(), O_RDWR | O_CREAT | O_EXCL);
    if (fd >= 0) {
      if (const mode_t mode = project_files_mode(project, name); mode != 0) ::fchmod(fd, mode | 0600);
      return fd;
    }
    if (errno != EEXIST) break;
    fd = open_regular(name.c_str(), O_RDWR);
    if (fd >= 0) return fd;
    if (errno == EACCES || errno == EPERM) raise_error(err::kWriteProtected);
    if (errno != ENOENT) break;  // else removed by its holder between the two opens
  }
  if (errno == ELOOP || errno == EISDIR) raise_error(err::kAccessDenied);
  return -1;
}

}  // namespace

void PosixDisk::claim_project(const std::string& project) {
  const std::string name = project_lock_name(project);
  if (!is_plain_file_name(name)) return;  // every open of the project refuses the name
  struct stat here;
  if (::stat(".", &here) != 0) return;
  if (lock_ && lock_name_ == name) {
    struct stat held;
    if (::fstat(lock_directory_->fd, &held) == 0 && same_file(held, here)) return;
  }
  release_project();
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = open_lock_file(project, name);
    if (fd < 0) return;  // a directory we may not write in: the writes themselves report that
    auto lock = std::make_shared<Descriptor>(fd);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
      if (errno == EAGAIN || errno == EACCES) raise_error(err::kWriteProtected);
      return;  // a file system without locks: work on as a single user would
    }
    // The holder before may have removed the file after we opened it: the lock counts only
    // on the file the name stands for now.
    struct stat locked, named;
    if (::fstat(fd, &locked) == 0 && ::lstat(name.c_str(), &named) == 0 && same_file(locked, named)) {
      const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (directory < 0) return;
      lock_directory_ = std::make_shared<Descriptor>(directory);
      lock_ = std::move(lock);
      lock_name_ = name;
      lock_project_ = project;
      // Only the holder of the lock replaces the project's files: a replacement of a
      // process that has gone was cut short by a kill.
      remove_stale_temporaries(
          ".", [&project](std::string_view file) { return replacement_owner(file, project); });
      return;
    }
  }
  raise_error(err::kWriteProtected);
}

void PosixDisk::release_project() {
  if (!lock_) return;
  // Removed while still locked, so that no one else can be holding the name's file.
  struct stat locked, named;
  if (::fstat(lock_->fd, &locked) == 0 &&
      ::fstatat(lock_directory_->fd, lock_name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      same_file(locked, named)) {
    ::unlinkat(lock_directory_->fd, lock_name_.c_str(), 0);
  }
  lock_.reset();
  lock_directory_.reset();
  lock_name_.clear();
  lock_project_.clear();
}

}  // namespace frontend
