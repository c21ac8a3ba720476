#pragma once
// A program on a pseudo-terminal of 80x25, driven as a typist would drive it: keys are
// written while everything the program writes to the terminal is read and counted.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_bench {

using BenchClock = std::chrono::steady_clock;

/// How a program ended and what it cost.
struct Finished {
  int status = 0;          ///< as waitpid gives it
  long peak_rss_kb = 0;    ///< the child's peak resident size
  double cpu_seconds = 0;  ///< the child's user and system time
};

class PtyProgram {
 public:
  /// Starts `argv` in `directory` on a new pseudo-terminal (TERM=xterm-256color).
  PtyProgram(const std::vector<std::string>& argv, const std::string& directory);
  /// Runs `child` in a forked process on a new pseudo-terminal; its result is the exit status.
  PtyProgram(const std::function<int()>& child, const std::string& directory);
  ~PtyProgram();  // kills a child still running
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  BenchClock::time_point started() const { return started_; }
  size_t output_bytes() const { return output_bytes_; }

  /// Waits until the program has put the terminal in raw mode (it then reads keys as typed).
  bool wait_for_raw_mode(double seconds);
  /// Reads output until `text` appears in what arrives from now on; false after `seconds`.
  bool wait_for_text(std::string_view text, double seconds);
  /// Reads output until `text` appears; everything read from now on up to and with `text`,
  /// or empty when it did not come within `seconds`.
  std::string output_until(std::string_view text, double seconds);
  /// Reads output until none has come for `quiet_ms`.
  void wait_until_quiet(int quiet_ms);
  /// Writes one key and returns the seconds until the first output byte after it.
  double echo_latency(char key, double seconds);
  /// Types `keys`, reading output meanwhile; returns when all are written.
  void type(std::string_view keys);
  /// Types `keys` ahead, as fast as the terminal takes them, reading output meanwhile, and
  /// waits for the program to end.
  Finished type_and_wait(std::string_view keys);
  /// Closes the terminal (a hang-up) and waits for the program to end, at most `seconds`.
  bool hang_up_and_wait(double seconds, Finished& out);
  /// Ends the program with SIGTERM.
  Finished terminate();

 private:
  bool read_available(int timeout_ms, std::string* seen);
  void answer_device_attributes(std::string_view output);
  Finished reap();

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string recent_output_;  ///< the last bytes seen, for a query cut between two reads
  size_t output_bytes_ = 0;
  BenchClock::time_point started_;
};

}  // namespace terminal_bench
