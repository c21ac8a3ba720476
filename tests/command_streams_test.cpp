// The commands' standard streams: control bytes in messages escaped, a failed standard
// output reported as "write error" with status 1 (in process, and the real tools with their
// output on the full device or on a pipe nobody reads, SIGPIPE ignored).
#include "frontend/command_line/command_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "apps/mtmanal_commands.h"
#include "apps/statanal_commands.h"
#include "frontend/command_line/command_line.h"
#include "process_run.h"

namespace {

TEST(CommandStreams, ControlBytesAreEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"P\x1b[2J", "P\\x1B[2J"},
      {"bell\a tab\t cr\r del\x7f", "bell\\x07 tab\\x09 cr\\x0D del\\x7F"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"csi \xc2\x9b"
       "31m",
       "csi \\xC2\\x9B31m"},                                               // C1 control in UTF-8
      {"caf\xc3\xa9 \xc4\x80 \xc2\xa0", "caf\xc3\xa9 \xc4\x80 \xc2\xa0"},  // letters and no-break space kept
      {"lead at the end \xc2", "lead at the end \xc2"},
      {"two lines\n", "two lines\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::printable_text(c.text), c.shown);
    std::ostringstream err;
    frontend::run_with_checked_streams("p", std::cout, err, [&c](std::ostream& printable) {
      for (char ch : c.text) printable << ch;  // byte by byte: a C1 pair split over two writes
      return 0;
    });
    EXPECT_EQ(err.str(), c.shown);
  }
}

TEST(CommandStreams, MessageLinesEachAfterThePrefix) {
  struct Case {
    std::string prefix;
    std::string message;
    std::string written;
  };
  const Case cases[] = {
      {"p: ", "one", "p: one\n"},
      {"p: ", "one\ntwo\nthree", "p: one\np: two\np: three\n"},
      {"p: ", "", "p: \n"},
      {"p: ", "ends\n", "p: ends\np: \n"},
      {"p: ", "\n\nafter", "p: \np: \np: after\n"},
      {"", "no\nprefix", "no\nprefix\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    frontend::write_message_lines(err, c.prefix, c.message);
    EXPECT_EQ(err.str(), c.written) << c.message;
  }
}

TEST(CommandStreams, ArgumentsInMessagesAreEscaped) {
  std::ostringstream out, err;
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"export", "P\x1b]0;owned\a"}, out, err),
            1);
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("P\\x1B]0;owned\\x07"), std::string::npos) << err.str();
  err.str("");
  EXPECT_EQ(frontend::run_command_line(apps::statanal_command_line(), {"\x1b[31m"}, out, err), 2);
  EXPECT_EQ(err.str(), "statanal: unknown command '\\x1B[31m' (try 'statanal --help')\n");
}

// A stream buffer that takes nothing, as a full disk does.
class FullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandStreams, FailedOutputIsAnError) {
  FullBuffer full;
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"--version"}, out, err), 1);
  EXPECT_EQ(err.str().rfind("mtmanal: write error", 0), 0u) << err.str();
  std::ostringstream fine;
  err.str("");
  EXPECT_EQ(frontend::run_command_line(apps::mtmanal_command_line(), {"--version"}, fine, err), 0);
  EXPECT_EQ(err.str(), "");
}

TEST(CommandStreams, ToolsReportFullDeviceAndClosedPipe) {
  struct Case {
    std::vector<std::string> args;
    std::string prefix;
  };
  const Case cases[] = {
      {{DESK_STATANAL_TOOL, "observations", "--p", "0.3", "--relative-accuracy", "0.05"}, "statanal"},
      {{DESK_STATANAL_TOOL, "schedule", "--start", "08:00", "--end", "16:00", "--count", "40", "--seed", "7"},
       "statanal"},
      {{DESK_MTMANAL_TOOL, "--help"}, "mtmanal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    testing_support::ProcessSetup full;
    full.standard_output = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full.standard_output, 0);
    const testing_support::ProcessOutcome on_full = testing_support::run_process(c.args, full);
    ::close(full.standard_output);
    EXPECT_TRUE(on_full.exited_with(1));
    EXPECT_EQ(on_full.err, c.prefix + ": write error: No space left on device\n");

    int pipe_ends[2];
    ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
    ::close(pipe_ends[0]);
    testing_support::ProcessSetup closed_pipe;
    closed_pipe.standard_output = pipe_ends[1];
    closed_pipe.ignore_sigpipe = true;
    const testing_support::ProcessOutcome on_pipe = testing_support::run_process(c.args, closed_pipe);
    ::close(pipe_ends[1]);
    EXPECT_TRUE(on_pipe.exited_with(1));
    EXPECT_EQ(on_pipe.err, c.prefix + ": write error: Broken pipe\n");

    EXPECT_TRUE(testing_support::run_process(c.args).exited_with(0));
  }
}

}  // namespace
