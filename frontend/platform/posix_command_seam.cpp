#include "frontend/platform/posix_command_seam.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "frontend/console/errors.h"
#include "frontend/files/disk.h"
#include "frontend/platform/install_paths.h"

extern char** environ;

namespace frontend {

namespace {

// Help texts and tables are a few pages; anything far larger is not one of them.
constexpr size_t kLargestText = 8u << 20;

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

/// The entry of `dir` named `name`: the exact name when it exists, else the first entry
/// whose name differs only in letter case.
std::optional<std::string> find_entry(const std::string& dir, const std::string& name) {
  struct stat st;
  const std::string exact = join(dir, name);
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(d)) {
    if (same_name_ignoring_case(entry->d_name, name)) {
      found = join(dir, entry->d_name);
      break;
    }
  }
  ::closedir(d);
  return found;
}

/// A "/"-separated path with each name matched as find_entry does.
std::optional<std::string> resolve_path(const std::string& path) {
  std::string current = path.starts_with("/") ? "/" : "";
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(i, end - i);
    i = end + 1;
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      current = join(current, name);
      continue;
    }
    const std::optional<std::string> found = find_entry(current, name);
    if (!found) return std::nullopt;
    current = *found;
  }
  return current.empty() ? "." : current;
}

std::optional<std::string> read_regular_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kLargestText) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0 || text.size() + static_cast<size_t>(n) > kLargestText) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::optional<std::string> read_in(const std::string& dir, const std::string& name) {
  const std::optional<std::string> path = find_entry(dir, name);
  if (!path) return std::nullopt;
  return read_regular_file(*path);
}

/// While a started program runs, the break and quit keys are its own: this program
/// ignores them and the started one gets them with their default meaning.
class ChildSignals {
 public:
  ChildSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &saved_int_);
    ::sigaction(SIGQUIT, &ignore, &saved_quit_);
  }
  ~ChildSignals() {
    ::sigaction(SIGINT, &saved_int_, nullptr);
    ::sigaction(SIGQUIT, &saved_quit_, nullptr);
  }
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;

 private:
  struct sigaction saved_int_ {};
  struct sigaction saved_quit_ {};
};

}  // namespace

CommandDirectories default_command_directories() {
  namespace fs = std::filesystem;
  CommandDirectories dirs;
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buffer, static_cast<size_t>(n))) : fs::path("./program");
  const fs::path bin = exe.parent_path();
  dirs.data = (bin / kDataFromBin).lexically_normal().string();
  dirs.programs = (bin / kKeydrawFromBin).lexically_normal().string();
  if (char* cwd = ::getcwd(buffer, sizeof buffer)) dirs.home = cwd;
  return dirs;
}

PosixCommandSeam::PosixCommandSeam(CommandDirectories directories, TerminalHandover handover)
    : directories_(std::move(directories)), handover_(std::move(handover)) {}

std::optional<std::string> PosixCommandSeam::read_text_file(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) {
    const std::optional<std::string> dir = resolve_path(slash == 0 ? "/" : name.substr(0, slash));
    if (!dir) return std::nullopt;
    return read_in(*dir, name.substr(slash + 1));
  }
  if (std::optional<std::string> text = read_in("", name)) return text;
  return read_in(directories_.data, name);
}

bool PosixCommandSeam::change_directory(const std::string& path) {
  const std::optional<std::string> dir = resolve_path(path);
  return dir && ::chdir(dir->c_str()) == 0;
}

ProgramStart PosixCommandSeam::start_program(const std::string& name,
                                             const std::vector<std::string>& arguments) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    return ProgramStart::kNotFound;
  }
  const std::optional<std::string> path = find_entry(directories_.programs, name);
  struct stat st;
  if (!path || ::stat(path->c_str(), &st) != 0) return ProgramStart::kNotFound;
  if (!S_ISREG(st.st_mode) || ::access(path->c_str(), X_OK) != 0) return ProgramStart::kNotStartable;

  std::vector<std::string> words{std::filesystem::path(*path).filename().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  ::posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  ::posix_spawnattr_setsigdefault(&attr, &defaults);
  ::posix_spawnattr_setsigmask(&attr, &no_mask);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  int rc = 0;
  {
    ChildSignals signals;
    if (handover_.release) handover_.release();
    pid_t pid = 0;
    rc = ::posix_spawn(&pid, path->c_str(), nullptr, &attr, argv.data(), environ);
    if (rc == 0) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (handover_.take_back) handover_.take_back();
  }
  ::posix_spawnattr_destroy(&attr);
  if (rc == ENOMEM || rc == EAGAIN) raise_error(err::kOutOfMemory);
  return rc == 0 ? ProgramStart::kRan : ProgramStart::kNotStartable;
}

}  // namespace frontend
