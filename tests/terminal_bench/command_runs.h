#pragma once
// Commands run to their end without a terminal, as a shell runs them with both outputs
// thrown away, and timed from outside (start-up and loading included); two commands run
// in turn, A B A B ..., so that a drift of the machine's speed reaches both alike.

#include <string>
#include <vector>

namespace terminal_bench {

/// One command: its arguments (the program found on the PATH), the exit status it must end
/// with, and its directory.
struct CommandRun {
  std::vector<std::string> argv;
  int expected_status = 0;
  std::string directory = ".";
};

/// What one run cost: wall seconds and the peak resident size (never below this process's
/// own size when the child was made); seconds negative when it could not start or ended
/// otherwise than expected.
struct RunCost {
  double seconds = -1;
  long peak_rss_kb = 0;
};
RunCost measured_run(const CommandRun& run);

/// The wall seconds of one run; negative when it could not start or ended otherwise than expected.
double timed_run(const CommandRun& run);

/// Median seconds of `a` and of `b` over `runs` runs of each in turn; false when a run failed.
struct PairedMedians {
  double a = 0;
  double b = 0;
  bool ok = true;
};
PairedMedians paired_medians(const CommandRun& a, const CommandRun& b, int runs);

}  // namespace terminal_bench
