#include "terminal_bench/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace terminal_bench {

namespace {

double seconds_since(BenchClock::time_point t) {
  return std::chrono::duration<double>(BenchClock::now() - t).count();
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::string& directory)
    : PtyProgram(
          [&argv] {
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            return 127;
          },
          directory) {}

PtyProgram::PtyProgram(const std::function<int()>& child, const std::string& directory) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = BenchClock::now();
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::_exit(child());
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  if (!reaped_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

// Reads what is there (waiting up to `timeout_ms` for the first byte); false at the end of
// the terminal (every slave side closed).
bool PtyProgram::read_available(int timeout_ms, std::string* seen) {
  if (master_ < 0) return false;
  struct pollfd p {
    master_, POLLIN, 0
  };
  if (::poll(&p, 1, timeout_ms) <= 0) return true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_bytes_ += static_cast<size_t>(n);
      if (seen != nullptr) seen->append(buffer, static_cast<size_t>(n));
      answer_device_attributes(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    return false;  // EIO: the program and everything it started have closed the terminal
  }
}

// Answers the primary device attributes query as every VT100-like terminal does, at once
// ("a VT100 with advanced video"): the program's terminal query ends there instead of
// waiting out its time limit, as it does in a real terminal.
void PtyProgram::answer_device_attributes(std::string_view output) {
  std::string window = recent_output_ + std::string(output);
  for (size_t at = window.find("\033[c"); at != std::string::npos; at = window.find("\033[c", at + 1)) {
    static const char reply[] = "\033[?1;2c";
    [[maybe_unused]] const ssize_t n = ::write(master_, reply, sizeof reply - 1);
  }
  recent_output_ = window.size() > 2 ? window.substr(window.size() - 2) : window;
}

bool PtyProgram::wait_for_raw_mode(double seconds) {
  const auto start = BenchClock::now();
  while (seconds_since(start) < seconds) {
    struct termios t {};
    if (::tcgetattr(master_, &t) == 0 && (t.c_lflag & ICANON) == 0 && (t.c_lflag & ECHO) == 0) return true;
    if (!read_available(1, nullptr)) return false;
  }
  return false;
}

bool PtyProgram::wait_for_text(std::string_view text, double seconds) {
  std::string seen;
  const auto start = BenchClock::now();
  while (seconds_since(start) < seconds) {
    if (!read_available(5, &seen)) return false;
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string PtyProgram::output_until(std::string_view text, double seconds) {
  std::string seen;
  const auto start = BenchClock::now();
  while (seconds_since(start) < seconds) {
    if (!read_available(5, &seen)) break;
    const size_t at = seen.find(text);
    if (at != std::string::npos) return seen.substr(0, at + text.size());
  }
  return "";
}

void PtyProgram::wait_until_quiet(int quiet_ms) {
  for (;;) {
    const size_t before = output_bytes_;
    if (!read_available(quiet_ms, nullptr) || output_bytes_ == before) return;
  }
}

double PtyProgram::echo_latency(char key, double seconds) {
  const size_t before = output_bytes_;
  const auto start = BenchClock::now();
  if (::write(master_, &key, 1) != 1) return -1;
  while (output_bytes_ == before) {
    if (seconds_since(start) > seconds || !read_available(100, nullptr)) return -1;
  }
  return seconds_since(start);
}

void PtyProgram::type(std::string_view keys) {
  size_t written = 0;
  while (written < keys.size()) {
    const ssize_t n = ::write(master_, keys.data() + written, keys.size() - written);
    if (n > 0) written += static_cast<size_t>(n);
    if (!read_available(n > 0 ? 0 : 10, nullptr)) return;
  }
}

Finished PtyProgram::type_and_wait(std::string_view keys) {
  size_t written = 0;
  for (;;) {
    // The master is not always woken when the program has made room for more keys: look
    // again soon while keys remain.
    const bool typing = written < keys.size();
    struct pollfd p {
      master_, static_cast<short>(POLLIN | (typing ? POLLOUT : 0)), 0
    };
    ::poll(&p, 1, typing ? 1 : 100);
    if (written < keys.size() && (p.revents & POLLOUT) != 0) {
      const ssize_t n = ::write(master_, keys.data() + written, keys.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
    }
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !read_available(0, nullptr)) break;
  }
  return reap();
}

bool PtyProgram::hang_up_and_wait(double seconds, Finished& out) {
  ::close(master_);
  master_ = -1;
  const auto start = BenchClock::now();
  while (seconds_since(start) < seconds) {
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      reaped_ = true;
      out.status = status;
      out.peak_rss_kb = usage.ru_maxrss;
      return true;
    }
    ::usleep(10000);
  }
  return false;
}

Finished PtyProgram::terminate() {
  ::kill(pid_, SIGTERM);
  while (read_available(100, nullptr)) {
  }
  return reap();
}

Finished PtyProgram::reap() {
  Finished f;
  struct rusage usage {};
  while (::wait4(pid_, &f.status, 0, &usage) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  f.peak_rss_kb = usage.ru_maxrss;
  f.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return f;
}

}  // namespace terminal_bench
