// The real file system under files that are not what they seem, and two instances that
// want the same project for writing.
#include "frontend/platform/posix_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/testing/memory_printer_port.h"
#include "mtm/chart_file.h"
#include "mtm/observation_files.h"
#include "posix_fixture.h"

namespace {

using frontend::OpenHow;
using frontend::PosixDisk;
using testing_support::file_text;
using testing_support::PosixRun;
using testing_support::TempDirectory;
using testing_support::write_file;

int error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const frontend::RunError& e) {
    return e.code();
  }
  return 0;
}

// What is put in place of a file.
struct Obstacle {
  const char* what;
  std::function<void(const std::string&)> make;
};

const Obstacle kObstacles[] = {
    {"a link to a file outside",
     [](const std::string& name) { std::filesystem::create_symlink("../OUTSIDE", name); }},
    {"a dangling link", [](const std::string& name) { std::filesystem::create_symlink("../NOWHERE", name); }},
    {"a link to a device",
     [](const std::string& name) { std::filesystem::create_symlink("/dev/full", name); }},
    {"a FIFO", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); }},
    {"a directory", [](const std::string& name) { std::filesystem::create_directory(name); }},
};

// Every kind of file: data files, count files and the display configuration.
const char* const kNames[] = {"PEA.DTA", "PEC.DTA", "POE.DTA", "POS.DTA", "PSC.DTA", "PG.DTA", "CONFIG.DTA"};

// A project directory inside a directory that also holds the file a link points to.
class Sandbox {
 public:
  Sandbox() {
    write_file("OUTSIDE", "OUTSIDE BYTES");
    std::filesystem::create_directory("project");
    std::filesystem::current_path("project");
  }

 private:
  TempDirectory dir_;
};

TEST(PosixDisk, RefusesEveryFileThatIsNoRegularFile) {
  for (const Obstacle& obstacle : kObstacles) {
    for (const char* name : kNames) {
      SCOPED_TRACE(std::string(obstacle.what) + " as " + name);
      Sandbox sandbox;
      obstacle.make(name);
      PosixDisk disk;
      for (OpenHow how : {OpenHow::kMustExist, OpenHow::kCreateOrTruncate, OpenHow::kCreateIfMissing}) {
        EXPECT_EQ(error_of([&] { disk.open(name, how); }), frontend::err::kAccessDenied);
      }
      EXPECT_EQ(error_of([&] { disk.replace(name, {'1', '\r', '\n'}); }), frontend::err::kAccessDenied);
      // Through the file table as the programs use it.
      frontend::FileTable files(disk);
      EXPECT_EQ(error_of([&] { files.open(1, name, frontend::OpenMode::kRead); }),
                frontend::err::kAccessDenied);
      EXPECT_EQ(error_of([&] { files.replace_with_number(name, 2); }), frontend::err::kAccessDenied);
      disk.commit();
      EXPECT_EQ(file_text("../OUTSIDE"), "OUTSIDE BYTES");
      EXPECT_FALSE(std::filesystem::exists("../NOWHERE"));
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator("."))
        left.push_back(entry.path().filename());
      EXPECT_EQ(left, std::vector<std::string>{name}) << "nothing but the obstacle";
    }
  }
}

// The dialogues report the refusal through the error trap; no file outside is touched.
TEST(PosixDisk, DialoguesRefuseALinkedDataFile) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"PEA.DTA", {"P", "3", "", "", ""}},  // chart entry
      {"PEC.DTA", {"P", "4"}},              // chart review
      {"POE.DTA", {"P", "5"}},              // observation menu
      {"PSC.DTA", {"P", "6"}},              // summary review
      {"PG.DTA", {"P", "1", "1"}},          // facilities entry
  };
  for (const Case& c : cases) {
    for (const Obstacle& obstacle : kObstacles) {
      SCOPED_TRACE(std::string(obstacle.what) + " as " + c.name);
      Sandbox sandbox;
      write_file("CONFIG.DTA", "0\r\n");
      obstacle.make(c.name);
      PosixRun r;
      r.terminal.type("  N\r");
      for (const std::string& a : c.answers) r.terminal.type(a + "\r");
      try {
        mtm::run_mtmanal(r.rt);
      } catch (const frontend::KeysExhausted&) {
      }
      EXPECT_EQ(r.console.screen().row_text(10, 10, 23), "ERROR TYPE 75 ") << r.console.screen().dump();
      EXPECT_EQ(file_text("../OUTSIDE"), "OUTSIDE BYTES");
      EXPECT_FALSE(std::filesystem::exists("../NOWHERE"));
    }
  }
}

// A CONFIG.DTA that is a link or a FIFO is taken as missing display configuration at
// start-up: the monitor question; the program neither hangs nor writes through it.
TEST(PosixDisk, StartUpWithAnUnusableConfiguration) {
  for (const Obstacle& obstacle : kObstacles) {
    SCOPED_TRACE(obstacle.what);
    Sandbox sandbox;
    obstacle.make("CONFIG.DTA");
    PosixRun r;
    r.terminal.type("1\r");
    try {
      mtm::run_mtmanal(r.rt);
    } catch (const frontend::KeysExhausted&) {
    }
    EXPECT_EQ(file_text("../OUTSIDE"), "OUTSIDE BYTES");
    EXPECT_FALSE(std::filesystem::exists("../NOWHERE"));
  }
}

TEST(PosixDisk, ReplaceLeavesNoTemporaryFileAndAKeptNameAlone) {
  TempDirectory dir;
  PosixDisk disk;
  disk.replace("PEC.DTA", {'1', '\r', '\n'});
  disk.replace("PEC.DTA", {'2', '\r', '\n'});
  disk.commit();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"PEC.DTA"});
  EXPECT_EQ(file_text("PEC.DTA"), "2\r\n");
  struct stat st;
  ASSERT_EQ(::stat("PEC.DTA", &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "permissions as a file created by the program";
}

// Group commit: nothing is synced until the commit; then every file written since, in the
// order first written, and after them the directory of the renames.
TEST(PosixDisk, CommitSyncsFilesInOrderThenTheDirectory) {
  TempDirectory dir;
  PosixDisk disk;
  std::vector<std::string> steps;
  disk.between_steps([&](const char* what) { steps.push_back(what); });
  const std::unique_ptr<frontend::DiskFile> chart = disk.open("PEA.DTA", OpenHow::kCreateIfMissing);
  const uint8_t record[3] = {'A', 'B', 'C'};
  chart->write_at(0, record, sizeof record);
  disk.replace("PEC.DTA", {'1', '\r', '\n'});
  chart->write_at(3, record, sizeof record);
  disk.replace("PEC.DTA", {'2', '\r', '\n'});  // the first replacement needs no sync any more
  disk.remove("OLD.DTA");                      // missing: nothing to do
  const std::vector<std::string> written = steps;
  for (const std::string& step : written) EXPECT_EQ(step.find("sync"), std::string::npos) << step;
  steps.clear();
  disk.commit();
  EXPECT_EQ(steps, (std::vector<std::string>{"file to sync", "file to sync", "directory to sync"}));
  steps.clear();
  disk.commit();
  EXPECT_TRUE(steps.empty()) << "nothing written since";
  EXPECT_EQ(file_text("PEC.DTA"), "2\r\n");
}

// One writer per project ----------------------------------------------------------------

TEST(ProjectLock, SecondInstanceIsRefusedUntilTheFirstLetsGo) {
  TempDirectory dir;
  PosixDisk first;
  PosixDisk second;
  first.claim_project("P");
  EXPECT_TRUE(std::filesystem::exists("P.LCK"));
  EXPECT_EQ(error_of([&] { second.claim_project("P"); }), frontend::err::kWriteProtected);
  EXPECT_EQ(error_of([&] { second.claim_project("p"); }), frontend::err::kWriteProtected) << "same files";
  EXPECT_EQ(error_of([&] { second.claim_project("Q"); }), 0) << "another project";
  first.claim_project("P");  // again: no change
  first.release_project();
  EXPECT_FALSE(std::filesystem::exists("P.LCK")) << "no file left behind";
  EXPECT_EQ(error_of([&] { second.claim_project("P"); }), 0);
  EXPECT_EQ(error_of([&] { first.claim_project("P"); }), frontend::err::kWriteProtected);
}

TEST(ProjectLock, ALockFileLeftByAKilledInstanceIsNoLock) {
  TempDirectory dir;
  write_file("P.LCK", "");
  PosixDisk disk;
  EXPECT_EQ(error_of([&] { disk.claim_project("P"); }), 0);
}

TEST(ProjectLock, ALinkAsLockFileIsRefused) {
  Sandbox sandbox;
  std::filesystem::create_symlink("../OUTSIDE", "P.LCK");
  PosixDisk disk;
  EXPECT_EQ(error_of([&] { disk.claim_project("P"); }), frontend::err::kAccessDenied);
  EXPECT_EQ(file_text("../OUTSIDE"), "OUTSIDE BYTES");
}

// The error code of a claim of project P by a process of another user (nobody), or -1
// when this process may not become another user.
int claim_by_another_user() {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
    PosixDisk disk;
    ::_exit(error_of([&] { disk.claim_project("P"); }));
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

// Leaves P.LCK behind as a killed holder does: claimed by a process that ends without
// letting go of it.
void leave_lock_of_a_killed_instance() {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* disk = new PosixDisk;  // never destroyed: the lock file stays
    disk->claim_project("P");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

class UmaskOf {
 public:
  explicit UmaskOf(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskOf() { ::umask(old_); }
  UmaskOf(const UmaskOf&) = delete;
  UmaskOf& operator=(const UmaskOf&) = delete;

 private:
  mode_t old_;
};

mode_t mode_of(const char* name) {
  struct stat st {};
  ::stat(name, &st);
  return st.st_mode & 07777;
}

// A lock file made under umask 022 gets the read and write bits of the project's files
// (other projects' files do not count), and its owner may always open it again.
TEST(ProjectLock, TheLockFileHasTheModeOfTheProjectsFiles) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, mode_t>> files;
    mode_t lock_mode;
  };
  const Case cases[] = {
      {"no files: the umask's", {}, 0644},
      {"shared files", {{"PEA.DTA", 0666}, {"PEC.DTA", 0666}}, 0666},
      {"group files", {{"PEA.DTA", 0660}, {"pg.dta", 0640}}, 0660},
      {"read-only files", {{"PEA.DTA", 0444}}, 0644},
      {"another project's files", {{"QEA.DTA", 0666}}, 0644},
  };
  const UmaskOf umask_022(022);
  for (const Case& c : cases) {
    TempDirectory dir;
    for (const auto& [name, mode] : c.files) {
      write_file(name, "1\r\n");
      ::chmod(name, mode);
    }
    PosixDisk disk;
    disk.claim_project("P");
    EXPECT_EQ(mode_of("P.LCK"), c.lock_mode) << c.what;
  }
}

// Two users in a shared directory (0777, data files 0666): a lock of the one is a lock for
// the other, a lock file that the other may not open is one too, and a lock file left by
// a killed instance of the one blocks the other no longer.
TEST(ProjectLock, TwoUsersInASharedDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  const UmaskOf umask_022(022);
  TempDirectory dir;
  ::chmod(".", 0777);
  write_file("PEA.DTA", "");
  ::chmod("PEA.DTA", 0666);
  {
    PosixDisk holder;
    holder.claim_project("P");
    EXPECT_EQ(claim_by_another_user(), frontend::err::kWriteProtected) << "held by the first user";
  }
  write_file("P.LCK", "");
  ::chmod("P.LCK", 0444);
  EXPECT_EQ(claim_by_another_user(), frontend::err::kWriteProtected) << "a lock file the user may not open";
  std::filesystem::remove("P.LCK");
  leave_lock_of_a_killed_instance();
  ASSERT_TRUE(std::filesystem::exists("P.LCK"));
  EXPECT_EQ(claim_by_another_user(), 0) << "a stale lock of the first user";
}

// Waits for one byte on a pipe; false at its end.
bool await(int fd) {
  char c;
  return ::read(fd, &c, 1) == 1;
}

void signal_to(int fd) {
  ASSERT_EQ(::write(fd, "x", 1), 1);
}

// Stops the child at key `pause_at`: tells the parent, and goes on when the parent says so.
class PausingTerminal : public frontend::HeadlessTerminal {
 public:
  PausingTerminal(size_t pause_at, int to_parent, int from_parent)
      : pause_at_(pause_at), to_parent_(to_parent), from_parent_(from_parent) {}
  frontend::Key read_key() override {
    if (static_cast<size_t>(keys_read()) == pause_at_) {
      if (::write(to_parent_, "p", 1) != 1 || !await(from_parent_)) ::_exit(4);
    }
    if (keys_left() == 0) ::_exit(0);
    return HeadlessTerminal::read_key();
  }

 private:
  size_t pause_at_;
  int to_parent_;
  int from_parent_;
};

std::string chart_entry_keys(const std::string& header, const std::vector<std::string>& lines) {
  std::string keys = "  N\rP\r3\r\r\r\r" + header + "\rPNO\rD\rOP\rAN\rDATE\r\r";
  for (size_t i = 0; i < lines.size(); ++i) {
    keys += "\r" + lines[i] + "\r1\rM\r1.5\r0\r\r1\rR\r\r";
    keys += i + 1 < lines.size() ? "\r" : "N\r";
  }
  return keys;
}

// Two real processes: A enters a chart and stops at its "MORE INPUT" question; B wants the
// same project for chart entry and gets error 70, changing nothing; when A has finished,
// B can go on.
TEST(ProjectLock, TwoProcessesOnOneProject) {
  TempDirectory dir;
  write_file("CONFIG.DTA", "0\r\n");
  int up[2];
  int down[2];
  ASSERT_EQ(::pipe(up), 0);
  ASSERT_EQ(::pipe(down), 0);
  const std::string a_keys = chart_entry_keys("A", {"A0", "A1", "A2"}) + "8\r";
  // A stops before its answer to the second line's "MORE INPUT" question.
  const size_t pause_at = chart_entry_keys("A", {"A0", "A1"}).size() - 2;
  const pid_t a = ::fork();
  ASSERT_GE(a, 0);
  if (a == 0) {
    ::close(up[0]);
    ::close(down[1]);
    PausingTerminal terminal(pause_at, up[1], down[0]);
    terminal.type(a_keys);
    PosixDisk disk;
    testing_support::run_mtmanal_and_exit(terminal, disk);
  }
  ::close(up[1]);
  ::close(down[0]);
  ASSERT_TRUE(await(up[0])) << "A did not reach its pause";
  const std::string chart_before = file_text("PEA.DTA");
  const std::string count_before = file_text("PEC.DTA");
  EXPECT_EQ(count_before, "3\r\n");
  {
    PosixRun b;
    b.terminal.type("  N\rP\r3\r\r\r\r");  // up to the refusal: the trap's pause then waits
    try {
      mtm::run_mtmanal(b.rt);
    } catch (const frontend::KeysExhausted&) {
    }
    EXPECT_NE(b.console.screen().dump().find("ERROR TYPE 70 "), std::string::npos)
        << b.console.screen().dump();
  }
  EXPECT_EQ(file_text("PEA.DTA"), chart_before);
  EXPECT_EQ(file_text("PEC.DTA"), count_before);
  signal_to(down[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(a, &status, 0), a);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(file_text("PEC.DTA"), "4\r\n");
  EXPECT_FALSE(std::filesystem::exists("P.LCK"));
  {
    PosixRun b;
    b.terminal.type(chart_entry_keys("B", {"B0"}) + "8\r");
    try {
      mtm::run_mtmanal(b.rt);
    } catch (const frontend::KeysExhausted&) {
    }
    EXPECT_EQ(b.console.screen().dump().find("ERROR TYPE"), std::string::npos) << b.console.screen().dump();
  }
  EXPECT_EQ(file_text("PEC.DTA"), "2\r\n");
  ::close(up[0]);
  ::close(down[1]);
}

}  // namespace
