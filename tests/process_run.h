#pragma once
// A program run as a process of its own: its arguments, variables added to the environment,
// standard output on a descriptor given (the full device, a closed pipe), SIGPIPE ignored on
// request, standard error kept.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProcessSetup {
  int standard_output = -1;  ///< -1: the null device
  bool ignore_sigpipe = false;
  std::map<std::string, std::string> environment;  ///< added to (or replacing in) ours
};

struct ProcessOutcome {
  int wait_status = 0;  ///< as waitpid gives it
  std::string err;
  bool exited_with(int code) const { return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == code; }
  bool killed() const { return WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGKILL; }
};

/// Runs `argv` (argv[0] a path) in the current folder and waits for it.
inline ProcessOutcome run_process(const std::vector<std::string>& argv, const ProcessSetup& setup = {}) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable = *v;
    if (setup.environment.count(variable.substr(0, variable.find('='))) == 0) variables.push_back(variable);
  }
  for (const auto& [name, value] : setup.environment) variables.push_back(name + "=" + value);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  int err_pipe[2];
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) return {-1, "pipe failed"};
  const int null_device = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    ::dup2(null_device, 0);
    ::dup2(setup.standard_output >= 0 ? setup.standard_output : null_device, 1);
    ::dup2(err_pipe[1], 2);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  ::close(null_device);
  ProcessOutcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err_pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) outcome.err.append(buffer, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(err_pipe[0]);
  if (pid < 0 || ::waitpid(pid, &outcome.wait_status, 0) != pid) outcome.wait_status = -1;
  return outcome;
}

/// The id of a process that has ended (and been waited for).
inline pid_t ended_process_id() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

}  // namespace testing_support
