// The typed-ahead session of the terminal benchmark, run headless: it must reach the quit
// with every key taken, having stored the whole chart, printed it and summarized it, or
// the benchmark would time a different session.
#include "terminal_bench/session_keys.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace {

class SessionKeys : public ::testing::TestWithParam<int> {};

TEST_P(SessionKeys, RunToTheQuitWithEveryKeyTaken) {
  const int lines = GetParam();
  testing_support::Harness h;
  h.disk.put("CONFIG.DTA", "0\r\n");
  h.type(terminal_bench::session_keys(lines));
  ASSERT_TRUE(h.run(mtm::run_mtmanal)) << "still waiting after " << h.terminal.keys_read() << " keys";
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  const std::string project = terminal_bench::kSessionProject;
  EXPECT_EQ(h.disk.text(project + "EC.DTA"), std::to_string(lines + 1) + "\r\n");
  EXPECT_NE(h.port.bytes().find("TOTAL SECONDS"), std::string::npos);
  EXPECT_EQ(h.disk.text(project + "SC.DTA"),
            std::to_string(terminal_bench::session_headings(lines) + 1) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Charts, SessionKeys, ::testing::Values(1, 10, 100, 998));

}  // namespace
