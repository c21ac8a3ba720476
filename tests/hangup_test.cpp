// A hang-up in the middle of chart entry, on a real pseudo-terminal: the program runs in a
// child with the terminal backend, the operator confirms the header and two lines and
// half types a third, then the terminal is closed. With SIGHUP delivered, and with SIGHUP
// blocked (as under a parent that blocks it, where only the dead terminal tells), the
// program must end as for SIGHUP, and the files must hold the confirmed lines.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "frontend/platform/posix_disk.h"
#include "frontend/platform/terminal_program.h"
#include "mtm/chart_file.h"
#include "mtm/mtm_program.h"
#include "posix_fixture.h"
#include "terminal_bench/pty_session.h"

namespace {

// The keys of chart entry up to `lines` confirmed lines (LINE1, LINE2, ...) and a half
// typed description.
std::string chart_entry_keys(int lines = 2) {
  std::string keys = "  N\rP\r3\r\r\r\r";  // title screens, project, choice 3, defaults
  keys += "PN\rPNO\rD\rOP\rAN\rDT\r\r";
  for (int i = 1; i <= lines; ++i) {
    keys += "\rLINE" + std::to_string(i) + "\r1\rM\r5\r0\r\r1\rR\r\r\r";  // no review ... confirm, more
  }
  return keys + "\rHALF";
}

// Waits (up to half a minute of the program's output) until the count file holds `count`;
// true when it does.
bool wait_for_count(terminal_bench::PtyProgram& program, int count) {
  const auto holds = [count] {
    std::ifstream file("PEC.DTA");
    int n = 0;
    return file >> n && n == count;
  };
  for (int i = 0; i < 600 && !holds(); ++i) program.wait_until_quiet(50);
  return holds();
}

struct HangUpCase {
  const char* what;
  bool block_sighup;
  friend void PrintTo(const HangUpCase& c, std::ostream* os) { *os << c.what; }
};

class HangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUp, InChartEntryEndsTheProgramWithTheConfirmedLinesOnDisk) {
  testing_support::TempDirectory dir;
  testing_support::write_file("CONFIG.DTA", "0\r\n");
  const bool block = GetParam().block_sighup;
  terminal_bench::PtyProgram program(
      [block] {
        if (block) {
          sigset_t hup;
          sigemptyset(&hup);
          sigaddset(&hup, SIGHUP);
          ::sigprocmask(SIG_BLOCK, &hup, nullptr);
        }
        return frontend::run_in_terminal(mtm::mtmanal_profile(), mtm::run_mtmanal);
      },
      dir.path().string());
  ASSERT_TRUE(program.wait_for_raw_mode(30));
  program.type(chart_entry_keys());
  // The bytes of the echo prove nothing (keys arriving in pieces are drawn in pieces, with
  // other bytes between): the count file holding both lines does, and then a quiet while in
  // which the half-typed description is taken.
  ASSERT_TRUE(wait_for_count(program, 3)) << "the two lines were never confirmed";
  program.wait_until_quiet(200);
  terminal_bench::Finished f;
  ASSERT_TRUE(program.hang_up_and_wait(30, f)) << "still running after the hang-up";
  ASSERT_TRUE(WIFEXITED(f.status)) << "status " << f.status;
  EXPECT_EQ(WEXITSTATUS(f.status), 128 + SIGHUP);

  frontend::PosixDisk disk;
  frontend::FileTable files(disk);
  mtm::ChartFiles chart(files, "P");
  ASSERT_EQ(chart.open_existing(), 3);
  EXPECT_EQ(mtm::decode_line(chart.read(2)).left_description.substr(0, 5), "LINE1");
  EXPECT_EQ(mtm::decode_line(chart.read(3)).left_description.substr(0, 5), "LINE2");
}

// Keys typed before the program is ready, while it asks the terminal what it can show,
// all reach the program in order, however many they are.
class TypedAhead : public ::testing::TestWithParam<const char*> {};

// Under display code 0 the terminal is never asked; under 9 it is asked at the first
// drawing, the logo, while the keys are still arriving.
TEST_P(TypedAhead, KeysTypedDuringTheTerminalQueryAllArrive) {
  testing_support::TempDirectory dir;
  testing_support::write_file("CONFIG.DTA", std::string(GetParam()) + "\r\n");
  terminal_bench::PtyProgram program(
      [] { return frontend::run_in_terminal(mtm::mtmanal_profile(), mtm::run_mtmanal); },
      dir.path().string());
  program.type(chart_entry_keys(40));  // at once, before the program reads any key
  // The tty echoes keys typed before the program sets it up, so the screen proves nothing:
  // the count file does, once the fortieth line is confirmed.
  ASSERT_TRUE(wait_for_count(program, 41)) << "the typed-ahead keys did not all arrive";
  terminal_bench::Finished f;
  ASSERT_TRUE(program.hang_up_and_wait(30, f));

  frontend::PosixDisk disk;
  frontend::FileTable files(disk);
  mtm::ChartFiles chart(files, "P");
  ASSERT_EQ(chart.open_existing(), 41);
  EXPECT_EQ(mtm::decode_line(chart.read(41)).left_description.substr(0, 6), "LINE40");
}

INSTANTIATE_TEST_SUITE_P(DisplayCode, TypedAhead, ::testing::Values("0", "9"));

INSTANTIATE_TEST_SUITE_P(Terminal, HangUp,
                         ::testing::Values(HangUpCase{"SighupDelivered", false},
                                           HangUpCase{"SighupBlocked", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
