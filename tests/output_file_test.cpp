// Outputs on the real file system: FIFOs and character devices written into and never
// replaced, other device nodes refused; temporaries of processes that have gone removed by
// the next run (outputs, the workbook library's scratch folder, the interactive disk's
// replacements); and every command killed at each file change it makes, under strace,
// leaves no temporary after the next run and no output that is not complete.
#include "frontend/platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

#include "apps/mtmanal_commands.h"
#include "command_run.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/platform/stale_temporaries.h"
#include "posix_fixture.h"
#include "process_run.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_text;
using testing_support::write_file;

void put_project() {
  for (const auto& [name, bytes] : project_fixture::sample_project()) {
    write_file(name, std::string(bytes.begin(), bytes.end()));
  }
  write_file("LPT1.TXT", "PRINTED BEFORE\r\n\fSECOND FORM\r\n");
}

testing_support::CommandOutcome mtmanal(const std::vector<std::string>& args) {
  return testing_support::run_program(apps::mtmanal_command_line(), args);
}

// The names of a folder's entries.
std::vector<std::string> entries_of(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A reader of the FIFO `name` that takes everything written into it. It holds a writer of
// its own until finish(), so that it never waits on a command that does not write.
class FifoReader {
 public:
  explicit FifoReader(const std::string& name)
      : read_(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
        hold_(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) {
    ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) & ~O_NONBLOCK);
    thread_ = std::thread([this] {
      char buffer[4096];
      for (ssize_t n; (n = ::read(read_, buffer, sizeof buffer)) > 0;)
        bytes_.append(buffer, static_cast<size_t>(n));
    });
  }
  /// Everything written, once every writer has closed the FIFO.
  std::string finish() {
    ::close(hold_);
    thread_.join();
    ::close(read_);
    return bytes_;
  }

 private:
  int read_;
  int hold_;
  std::string bytes_;
  std::thread thread_;
};

TEST(OutputFile, FifoIsWrittenIntoNeverReplaced) {
  testing_support::TempDirectory temp;
  put_project();
  ASSERT_EQ(mtmanal({"report", "P1", "--all", "-o", "regular.txt"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string begins;
  };
  const Case cases[] = {
      {{"report", "P1", "--all", "-o", "fifo.txt"}, file_text("regular.txt")},
      {{"print-pdf", "-o", "fifo.txt"}, "PRINTED BEFORE\n"},
      {{"export", "P1", "-o", "fifo.txt"}, "PK\x03\x04"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    FifoReader reader("fifo.txt");
    const testing_support::CommandOutcome outcome = mtmanal(c.args);
    const std::string received = reader.finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(received.substr(0, c.begins.size()), c.begins) << c.args[0];
    struct stat st;
    ASSERT_EQ(::lstat("fifo.txt", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.args[0] << ": the FIFO was replaced";
    EXPECT_EQ(entries_of("."),
              (std::vector<std::string>{"LPT1.TXT", "P1EA.DTA", "P1EC.DTA", "P1G.DTA", "P1OE.DTA", "P1OS.DTA",
                                        "P1SC.DTA", "fifo.txt", "regular.txt"}));
    fs::remove("fifo.txt");
  }
}

TEST(OutputFile, CharacterDeviceIsWrittenIntoOtherNodesRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes are made only by root";
  testing_support::TempDirectory temp;
  put_project();
  ASSERT_EQ(::mknod("null.txt", S_IFCHR | 0666, ::makedev(1, 3)), 0);   // the null device
  ASSERT_EQ(::mknod("block.pdf", S_IFBLK | 0600, ::makedev(7, 0)), 0);  // a loop device
  const testing_support::CommandOutcome written = mtmanal({"report", "P1", "--all", "-o", "null.txt"});
  EXPECT_EQ(written.status, 0) << written.err;
  const testing_support::CommandOutcome refused = mtmanal({"print-pdf", "-o", "block.pdf"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "mtmanal print-pdf: block.pdf: not a regular file, FIFO or character device\n");
  struct stat null_node, block_node;
  ASSERT_EQ(::lstat("null.txt", &null_node), 0);
  ASSERT_EQ(::lstat("block.pdf", &block_node), 0);
  EXPECT_TRUE(S_ISCHR(null_node.st_mode) && null_node.st_rdev == ::makedev(1, 3));
  EXPECT_TRUE(S_ISBLK(block_node.st_mode) && block_node.st_rdev == ::makedev(7, 0));
  EXPECT_EQ(entries_of(".").size(), 9u);  // the project, LPT1.TXT and the two nodes
}

// A link as output (as /dev/stdout is when standard output is a file): the file it leads to
// is replaced, the link stays; a link to nothing is refused.
TEST(OutputFile, LinkIsFollowedNeverReplaced) {
  testing_support::TempDirectory temp;
  put_project();
  fs::create_directory("sub");
  write_file("sub/real.txt", "OLD");
  fs::create_symlink("sub/real.txt", "link.txt");
  fs::create_symlink("sub/missing.txt", "dangling.txt");
  const testing_support::CommandOutcome written = mtmanal({"print-pdf", "-o", "link.txt"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(fs::is_symlink("link.txt"));
  EXPECT_EQ(file_text("sub/real.txt"), "PRINTED BEFORE\n\fSECOND FORM\n");
  const testing_support::CommandOutcome refused = mtmanal({"print-pdf", "-o", "dangling.txt"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("mtmanal print-pdf: dangling.txt: a link to nothing", 0), 0u) << refused.err;
  EXPECT_TRUE(fs::is_symlink("dangling.txt"));
  EXPECT_EQ(entries_of("sub"), std::vector<std::string>{"real.txt"});
}

// The "PID<separator>N" ending of temporaries' names: the process read, anything else refused.
TEST(OutputFile, ProcessIdAndCountOfTemporaryNames) {
  struct Case {
    std::string text;
    char separator;
    std::optional<pid_t> pid;
  };
  const Case cases[] = {
      {"4242-0", '-', 4242},
      {"4242.17", '.', 4242},
      {"4242-", '-', std::nullopt},
      {"4242", '-', std::nullopt},
      {"4242.1", '-', std::nullopt},
      {"4242-1x", '-', std::nullopt},
      {"42x-1", '-', std::nullopt},
      {"1-1", '-', std::nullopt},
      {"-1", '-', std::nullopt},
      {"4242-1-2", '-', std::nullopt},
      {"99999999999-1", '-', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::process_id_and_count(c.text, c.separator), c.pid) << c.text;
  }
}

// A temporary of an ended process, of this one (alive), and names that only look alike.
TEST(OutputFile, NextOutputRemovesTemporariesOfEndedProcesses) {
  testing_support::TempDirectory temp;
  put_project();
  const std::string ended = std::to_string(testing_support::ended_process_id());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> kept = {".r.txt.tmp" + alive + "-7", ".notes.tmp" + ended + "-x",
                                         "kept.tmp" + ended + "-0", ".r.txt.tmp" + ended};
  for (const std::string& name : kept) write_file(name, "KEEP");
  write_file(".r.txt.tmp" + ended + "-0", "LEFT BY A KILL");
  write_file(".other.pdf.tmp" + ended + "-12", "LEFT BY A KILL");
  fs::create_directory("scratch");
  const fs::path scratch = temp.path() / "scratch";
  fs::create_directory(scratch / (".mtmstat-scratch.tmp" + ended + "-0"));
  write_file((scratch / (".mtmstat-scratch.tmp" + ended + "-0") / "tmp.X2uZcTcalU").string(), "");
  write_file((scratch / (".someone-else.tmp" + ended + "-0")).string(), "KEEP");

  ::setenv("TMPDIR", scratch.c_str(), 1);
  const testing_support::CommandOutcome report = mtmanal({"report", "P1", "--facilities", "-o", "r.txt"});
  const testing_support::CommandOutcome workbook = mtmanal({"export", "P1", "-o", "P1.xlsx"});
  ::unsetenv("TMPDIR");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(workbook.status, 0) << workbook.err;
  std::vector<std::string> expected = {"LPT1.TXT", "P1.xlsx",  "P1EA.DTA", "P1EC.DTA", "P1G.DTA",
                                       "P1OE.DTA", "P1OS.DTA", "P1SC.DTA", "r.txt",    "scratch"};
  expected.insert(expected.end(), kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries_of("."), expected);
  EXPECT_EQ(entries_of(scratch), (std::vector<std::string>{".someone-else.tmp" + ended + "-0"}));
}

// The interactive disk's replacements "NAME.~PID.N" of a project's files, when it is claimed.
TEST(OutputFile, ClaimRemovesReplacementsOfEndedProcesses) {
  testing_support::TempDirectory temp;
  put_project();
  const std::string ended = std::to_string(testing_support::ended_process_id());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> kept = {"P1EC.DTA.~" + alive + ".2", "Q7EC.DTA.~" + ended + ".1",
                                         "notes.~" + ended + ".1", "P1EC.DTA.~" + ended};
  for (const std::string& name : kept) write_file(name, "KEEP");
  write_file("P1EC.DTA.~" + ended + ".1", "LEFT BY A KILL");
  write_file("p1sc.dta.~" + ended + ".3", "LEFT BY A KILL");
  {
    frontend::PosixDisk disk;
    disk.claim_project("P1");
  }
  std::vector<std::string> expected = {"LPT1.TXT", "P1EA.DTA", "P1EC.DTA", "P1G.DTA",
                                       "P1OE.DTA", "P1OS.DTA", "P1SC.DTA"};
  expected.insert(expected.end(), kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries_of("."), expected);
}

// A replacement killed between its write and its rename is gone after the next claim.
TEST(OutputFile, KilledReplacementIsRemovedByTheNextClaim) {
  testing_support::TempDirectory temp;
  put_project();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    frontend::PosixDisk disk;
    disk.between_steps([](const char* step) {
      if (std::string_view(step) == "temporary file written") ::raise(SIGKILL);
    });
    disk.claim_project("P1");
    disk.replace("P1EC.DTA", {'9', '\r', '\n'});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const std::string left = "P1EC.DTA.~" + std::to_string(child) + ".1";
  ASSERT_TRUE(fs::exists(left)) << "the kill left no temporary to remove";
  {
    frontend::PosixDisk disk;
    disk.claim_project("p1");
  }
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(file_text("P1EC.DTA"), "7\r\n");
}

// Whether strace can run a program here and kill it at a system call.
bool strace_works() {
  const testing_support::ProcessOutcome probe = testing_support::run_process(
      {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", "trace=none", "/bin/true"});
  return probe.exited_with(0);
}

bool is_temporary_name(const std::string& name) {
  return (name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos) ||
         name.find(".~") != std::string::npos;
}

// Every file under the current folder with its bytes, the folder `scratch` left out.
std::map<std::string, std::string> files_here() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    if (name.rfind("scratch", 0) != 0 && entry.is_regular_file()) files[name] = file_text(name);
  }
  return files;
}

TEST(OutputFile, KillAtEveryFileChangeLeavesNothingAfterTheNextRun) {
  if (!strace_works()) GTEST_SKIP() << "strace cannot trace a program here";
  const std::vector<std::string> cases[] = {
      {DESK_MTMANAL_TOOL, "export", "P1", "-o", "P1.xlsx"},
      {DESK_MTMANAL_TOOL, "export", "P1", "--format", "csv", "-o", "csv"},
      {DESK_MTMANAL_TOOL, "report", "P1", "--all", "-o", "r.txt"},
      {DESK_MTMANAL_TOOL, "print-pdf", "-o", "p.txt"},
  };
  const char* const file_changes[] = {"openat", "linkat",   "rename", "renameat", "renameat2",
                                      "unlink", "unlinkat", "mkdir",  "rmdir",    "fsync"};
  testing_support::TempDirectory temp;
  put_project();
  fs::create_directory("csv");
  fs::create_directory("scratch");
  testing_support::ProcessSetup setup;
  setup.environment["TMPDIR"] = (temp.path() / "scratch").string();
  testing_support::ProcessSetup traced_setup = setup;
  traced_setup.environment["ASAN_OPTIONS"] = "detect_leaks=0";  // the leak check cannot run under ptrace
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[1]);
    const std::map<std::string, std::string> before = files_here();
    ASSERT_TRUE(testing_support::run_process(args, setup).exited_with(0));
    const std::map<std::string, std::string> complete = files_here();
    std::vector<std::string> outputs;  // complete, or not there at all, after every kill
    for (const auto& file : complete) {
      if (before.count(file.first) == 0) outputs.push_back(file.first);
    }
    int kills = 0;
    for (const char* call : file_changes) {
      for (int n = 1;; ++n) {
        for (const std::string& output : outputs) fs::remove(output);
        std::vector<std::string> traced = {
            "/usr/bin/strace",
            "-f",
            "-qq",
            "-o",
            "/dev/null",
            "-e",
            std::string("trace=") + call,
            "-e",
            std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(n)};
        traced.insert(traced.end(), args.begin(), args.end());
        const testing_support::ProcessOutcome killed = testing_support::run_process(traced, traced_setup);
        if (!killed.killed()) {
          EXPECT_TRUE(killed.exited_with(0)) << call << " " << n << ": " << killed.err;
          break;
        }
        ++kills;
        for (const auto& [name, bytes] : files_here()) {
          if (is_temporary_name(fs::path(name).filename().string())) continue;  // for the next run to remove
          const std::string at = std::string(call) + " " + std::to_string(n);
          if (name.size() > 5 && name.substr(name.size() - 5) == ".xlsx") {  // a zip with its own dates
            EXPECT_TRUE(testing_support::run_process({"/usr/bin/unzip", "-tqq", name}).exited_with(0)) << at;
          } else {
            EXPECT_EQ(bytes, complete.at(name)) << name << " after a kill at " << at;
          }
        }
        ASSERT_TRUE(testing_support::run_process(args, setup).exited_with(0)) << call << " " << n;
        for (const auto& folder : {fs::path("."), fs::path("csv"), fs::path("scratch")}) {
          for (const std::string& name : entries_of(folder)) {
            EXPECT_FALSE(is_temporary_name(name) || name.rfind("tmp.", 0) == 0)
                << (folder / name) << " left after a kill at " << call << " " << n << " and the next run";
          }
        }
      }
    }
    EXPECT_GT(kills, 10);
    std::cout << args[1] << " " << args[2] << ": killed at " << kills << " file changes\n";
    EXPECT_EQ(files_here().size(), complete.size());
  }
}

}  // namespace
