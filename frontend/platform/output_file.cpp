#include "frontend/platform/output_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "frontend/platform/output_guard.h"
#include "frontend/platform/stale_temporaries.h"

namespace frontend {

namespace {

constexpr std::string_view kScratchName = "mtmstat-scratch";
constexpr int kMostAttempts = 1000;

std::string reason_of(int error_number) {
  return std::strerror(error_number);
}

// A failed system call, caught where the destination is known.
[[noreturn]] void fail(int error_number) {
  throw std::system_error(error_number, std::generic_category());
}

// Whether an open file can be reached by name through /proc (needed to link an unnamed
// file, and for a library to open one).
bool has_descriptor_names() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

std::filesystem::path descriptor_name(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The temporary name number `n` of this process for `name`: ".NAME.tmpPID-N".
std::string temporary_name(std::string_view name, int n) {
  return "." + std::string(name) + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(n);
}

// The process of a temporary name ".NAME.tmpPID-N".
std::optional<pid_t> temporary_owner(std::string_view name) {
  const size_t tmp = name.rfind(".tmp");
  if (name.size() < 2 || name[0] != '.' || tmp == std::string_view::npos || tmp == 0) return std::nullopt;
  const std::string_view rest = name.substr(tmp + 4);
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash + 1 == rest.size()) return std::nullopt;
  for (char c : rest.substr(dash + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return process_id_of(rest.substr(0, dash));
}

// The process of a scratch folder ".mtmstat-scratch.tmpPID-N" of the temporary folder.
std::optional<pid_t> scratch_owner(std::string_view name) {
  if (name.size() <= kScratchName.size() || name.substr(1, kScratchName.size()) != kScratchName) {
    return std::nullopt;
  }
  return temporary_owner(name);
}

void write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    done += static_cast<size_t>(n);
  }
}

// Copies the whole of `from` (read from its start) to `to`.
void copy_all(int from, int to) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    if (n == 0) return;
    write_all(to, std::string_view(buffer, static_cast<size_t>(n)));
    at += n;
  }
}

// fsync; a file system that cannot sync (EINVAL) has nothing to lose.
void sync(int fd) {
  if (::fsync(fd) != 0 && errno != EINVAL) fail(errno);
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path destination, std::vector<std::filesystem::path> inputs)
    : destination_(std::move(destination)),
      folder_(destination_.has_parent_path() ? destination_.parent_path() : ".") {
  if (destination_.empty() || destination_.filename().empty()) throw error(reason_of(EISDIR));
  if (const auto refusal = output_refusal(destination_, inputs)) throw error(*refusal);
  struct stat st;
  if (::stat(destination_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) throw error(reason_of(EISDIR));
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
      throw error("not a regular file, FIFO or character device");
    }
    write_into_ = true;
    open_content_in_memory();
    return;
  }
  resolve_link();
  remove_stale_temporaries(folder_, temporary_owner);
  open_content_beside();
}

OutputFile::~OutputFile() {
  if (content_ >= 0) ::close(content_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  if (!scratch_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

// A destination that is a symbolic link is replaced where the link leads (/dev/stdout
// standing for a regular file, say), never the link itself.
void OutputFile::resolve_link() {
  struct stat st;
  if (::lstat(destination_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return;
  std::error_code failed;
  target_ = std::filesystem::canonical(destination_, failed);
  if (failed) throw error("a link to nothing (" + failed.message() + ")");
  folder_ = target_.parent_path();
}

void OutputFile::open_content_beside() {
  if (has_descriptor_names()) {
    content_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (content_ >= 0) return;
  }
  for (int attempt = 0; content_ < 0; ++attempt) {
    temporary_ = folder_ / temporary_name(target().filename().string(), attempt);
    content_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (content_ < 0 && (errno != EEXIST || attempt >= kMostAttempts)) {
      const int e = errno;
      temporary_.clear();
      throw error(reason_of(e));
    }
  }
}

void OutputFile::open_content_in_memory() {
  if (!has_descriptor_names()) throw error("not a regular file, and no memory file to write it from");
  content_ = ::memfd_create("output", MFD_CLOEXEC);
  if (content_ < 0) throw error(reason_of(errno));
}

std::filesystem::path OutputFile::content_path() const {
  return temporary_.empty() ? descriptor_name(content_) : temporary_;
}

const std::filesystem::path& OutputFile::scratch_directory() {
  if (!scratch_.empty()) return scratch_;
  std::error_code failed;
  const std::filesystem::path temporaries = std::filesystem::temp_directory_path(failed);
  if (failed) throw error(failed.message());
  remove_stale_temporaries(temporaries, scratch_owner);
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path folder = temporaries / temporary_name(kScratchName, attempt);
    if (::mkdir(folder.c_str(), 0700) == 0) return scratch_ = folder;
    if (errno != EEXIST || attempt >= kMostAttempts) throw error(reason_of(errno));
  }
}

void OutputFile::write(std::string_view bytes) {
  try {
    if (::ftruncate(content_, 0) != 0 || ::lseek(content_, 0, SEEK_SET) != 0) fail(errno);
    write_all(content_, bytes);
  } catch (const std::system_error& failure) {
    throw error(reason_of(failure.code().value()));
  }
}

void OutputFile::append(std::string_view bytes) {
  try {
    write_all(content_, bytes);
  } catch (const std::system_error& failure) {
    throw error(reason_of(failure.code().value()));
  }
}

void OutputFile::commit() {
  try {
    if (write_into_) {
      write_into_destination();
    } else {
      sync(content_);
      if (temporary_.empty()) link_content();
      rename_into_place();
    }
  } catch (const std::system_error& failure) {
    throw error(reason_of(failure.code().value()));
  }
  committed_ = true;
}

// Gives the unnamed content file a temporary name of its own.
void OutputFile::link_content() {
  const std::filesystem::path unnamed = descriptor_name(content_);
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path name = folder_ / temporary_name(target().filename().string(), attempt);
    if (::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return;
    }
    if (errno != EEXIST || attempt >= kMostAttempts) fail(errno);
  }
}

void OutputFile::rename_into_place() {
  if (::rename(temporary_.c_str(), target().c_str()) != 0) fail(errno);
  committed_ = true;
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
  const int e = errno;
  ::close(folder);
  if (!synced) fail(e);
}

void OutputFile::write_into_destination() {
  const int fd = ::open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  try {
    copy_all(content_, fd);
  } catch (const std::system_error&) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) fail(errno);
}

OutputError OutputFile::error(const std::string& reason) const {
  return OutputError(destination_.string() + ": " + reason);
}

}  // namespace frontend
