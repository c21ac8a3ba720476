#pragma once
// Helpers for driving statanal's statistics dialogues headless: a session over a harness,
// the keys of a normal distribution, and runs that end in the error trap.

#include <optional>
#include <string>
#include <vector>

#include "frontend/console/errors.h"
#include "harness.h"
#include "stats/normal_distribution.h"
#include "stats/stat_program.h"
#include "stats/stat_session.h"

namespace testing_support {

struct StatHarness : Harness {
  StatHarness() : Harness(stats::statanal_profile()) {}

  /// Runs one module entry on the session; the Next it returned, or nothing when the key
  /// script ran out while it still waited.
  template <typename Entry>
  std::optional<frontend::Next> run_module(Entry entry) {
    std::optional<frontend::Next> next;
    run([&](frontend::Runtime&) { next = entry(session); });
    return next;
  }

  /// Runs one module entry that must fail; the run-time error it raised.
  template <typename Entry>
  std::optional<frontend::RunError> error_of(Entry entry) {
    try {
      run([&](frontend::Runtime&) { entry(session); });
    } catch (const frontend::RunError& error) {
      return error;
    }
    return std::nullopt;
  }

  /// Keys that take the whole program past its start-up screens to the main menu: a
  /// stored display configuration, a key for each title screen's pause and "N" to the
  /// introduction. While those screens ask nothing, the menu reads the keys as one
  /// answer that is not a number and draws itself again.
  void start_program() {
    disk.put("CONFIG.DTA", "0\r\n");
    type("ab");
    answer({"N"});
  }

  /// Types the sample entry of a normal distribution: the introduction's pause, the item
  /// name, the count (the number of samples unless given) and the values.
  void enter_samples(const std::vector<std::string>& samples, const std::string& count = "") {
    type("k");
    answer({"BOLT", count.empty() ? std::to_string(samples.size()) : count});
    for (const std::string& value : samples) answer({value});
  }

  /// The sample entry, the key after the results and "Y" to developing the data further:
  /// the development sub-menu is next.
  void develop(const std::vector<std::string>& samples, const std::string& count = "") {
    enter_samples(samples, count);
    type("k");
    answer({"Y"});
  }

  /// Answers the opening question of the confidence limits, t and chi-square tests with
  /// "Y" and takes the pause after it.
  void confirm_developed() {
    answer({"Y"});
    type("k");
  }

  stats::StatSession session{rt};
};

}  // namespace testing_support

/// Asserts that the error trap's message stands at row 10 from column 10.
#define EXPECT_TRAPPED(harness, code, location)                                                              \
  do {                                                                                                       \
    const std::string trap_text =                                                                            \
        "ERROR TYPE " + std::to_string(code) + " AT ADDRESS " + std::to_string(location) + " ";              \
    EXPECT_EQ((harness).text_at(10, 10, static_cast<int>(trap_text.size())), trap_text) << (harness).dump(); \
  } while (false)
