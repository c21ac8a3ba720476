#include "terminal_bench/command_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "terminal_bench/pty_session.h"

extern char** environ;

namespace terminal_bench {

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

double timed_run(const CommandRun& run) {
  std::vector<char*> argv;
  for (const std::string& arg : run.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, run.directory.c_str());
  const BenchClock::time_point start = BenchClock::now();
  pid_t pid = -1;
  const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (error != 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != run.expected_status) {
    std::fprintf(stderr, "%s ended with status %d, not %d\n", run.argv[0].c_str(), status,
                 run.expected_status);
    return -1;
  }
  return seconds;
}

// A forked child, not a spawned one: a spawned child shares this process's memory until its
// exec, and its peak would be this process's.
RunCost measured_run(const CommandRun& run) {
  std::vector<char*> argv;
  for (const std::string& arg : run.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const BenchClock::time_point start = BenchClock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
    if (::chdir(run.directory.c_str()) == 0) ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return {};
  const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != run.expected_status) {
    std::fprintf(stderr, "%s ended with status %d, not %d\n", run.argv[0].c_str(), status,
                 run.expected_status);
    return {};
  }
  return {seconds, usage.ru_maxrss};
}

PairedMedians paired_medians(const CommandRun& a, const CommandRun& b, int runs) {
  PairedMedians result;
  std::vector<double> as;
  std::vector<double> bs;
  timed_run(a);  // a warm-up of each: the files and libraries in the page cache
  timed_run(b);
  for (int i = 0; i < runs && result.ok; ++i) {
    as.push_back(timed_run(a));
    bs.push_back(timed_run(b));
    result.ok = as.back() >= 0 && bs.back() >= 0;
  }
  result.a = median(as);
  result.b = median(bs);
  return result;
}

}  // namespace terminal_bench
