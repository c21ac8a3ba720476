#include "terminal_bench/disk_load.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace terminal_bench {

DiskLoad::DiskLoad(const std::string& directory) : file_(directory + "/disk_load.bin") {
  const std::string loop = "while :; do dd if=/dev/zero of='" + file_ +
                           "' bs=1M count=1024 conv=fsync status=none || exit 1; done";
  std::vector<char*> argv{const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(loop.c_str()),
                          nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, "sh", nullptr, &attributes, argv.data(), environ) == 0) pid_ = pid;
  posix_spawnattr_destroy(&attributes);
}

DiskLoad::~DiskLoad() {
  if (pid_ > 0) {
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::unlink(file_.c_str());
}

}  // namespace terminal_bench
