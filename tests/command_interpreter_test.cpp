// The command interpreter: TYPE and its page filter, CD with DOS paths, program starts,
// against the in-memory seam and, once, against the real file system.
#include "frontend/interpreter/command_interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/platform/posix_command_seam.h"
#include "frontend/platform/posix_disk.h"
#include "harness.h"

using frontend::MemoryCommandSeam;
using testing_support::Harness;

namespace {

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "LINE " + std::to_string(i) + "\r\n";
  return text;
}

TEST(TypeCommand, WritesFromTheCursorWithEitherLineEndAndStopsAtEndOfFile) {
  Harness h;
  // The literal is split after \x1A because a hexadecimal escape takes in as many hex digits as
  // follow, and the A of AFTER would become part of it. The byte 1A marks the end of the text, so
  // the line after it must not appear.
  h.commands.put_data_file("A.HLP",
                           "FIRST\r\nSECOND\nTHIRD\rX\r\n\x1A"
                           "AFTER THE END\r\n");
  // Starting at column 7 leaves six blanks before FIRST, while SECOND begins at column 1, because
  // only the first line inherits the cursor's column.
  h.console.locate(5, 7);
  h.interpreter.run(h.console, "TYPE A.HLP");
  EXPECT_ROW(h, 5, "      FIRST");
  EXPECT_ROW(h, 6, "SECOND");
  EXPECT_ROW(h, 7, "XHIRD");  // a lone CR goes back to the start of the row
  EXPECT_ROW(h, 8, "");
  EXPECT_EQ(h.screen().row(), 8);
  EXPECT_EQ(h.dump().find("AFTER"), std::string::npos);
}

TEST(TypeCommand, LongTextScrollsWithoutStopping) {
  Harness h;
  h.commands.put_data_file("LONG.HLP", numbered_lines(30));
  h.console.locate(11, 1);
  // The harness's run returns true when the function came to its end and false when it stopped
  // waiting for a key. True here, with no key read, shows that plain TYPE does not pause.
  EXPECT_TRUE(h.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE LONG.HLP"); }));
  EXPECT_ROW(h, 23, "LINE 30");
  EXPECT_ROW(h, 1, "LINE 8");
  EXPECT_EQ(h.terminal.keys_read(), 0);
}

TEST(TypeCommand, CurrentDirectoryComesBeforeTheDataDirectoryAndCaseIsIgnored) {
  Harness h;
  h.commands.put_data_file("SWR.HLP", "FROM THE DATA DIRECTORY\n");
  // The same name in lower case lies in the current directory, so one command checks both the
  // order of the search and that case does not matter.
  h.commands.put_file(MemoryCommandSeam::kHome, "swr.hlp", "FROM HERE\n");
  h.interpreter.run(h.console, "TYPE SWR.HLP");
  EXPECT_ROW(h, 1, "FROM HERE");
  h.interpreter.run(h.console, "cd\\keydraw");  // no such directory yet: stays
  h.commands.add_directory(MemoryCommandSeam::kPrograms);
  h.interpreter.run(h.console, "CD\\KEYDRAW");
  h.interpreter.run(h.console, "type swr.hlp");
  // Row 3, because the CD that failed wrote its message on row 2 and the one that succeeded wrote
  // nothing. The new current directory holds no such file, so the search goes on to the data
  // directory.
  EXPECT_ROW(h, 3, "FROM THE DATA DIRECTORY");
}

TEST(MorePager, OneScreenfulAtATimeWithKeysTypedAhead) {
  Harness h;
  h.commands.put_data_file("TIR_INTR.TXT", numbered_lines(60));
  // No key yet: the first screenful and the prompt, then the wait.
  EXPECT_FALSE(h.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE TIR_INTR.TXT|MORE"); }));
  EXPECT_ROW(h, 1, "LINE 1");
  EXPECT_ROW(h, 23, "LINE 23");
  EXPECT_ROW(h, 24, "-- More --");

  Harness one;
  one.commands.put_data_file("TIR_INTR.TXT", numbered_lines(60));
  one.type("x");
  EXPECT_FALSE(one.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE TIR_INTR.TXT | more"); }));
  EXPECT_ROW(one, 1, "LINE 24");
  EXPECT_ROW(one, 23, "LINE 46");
  EXPECT_ROW(one, 24, "-- More --");

  Harness all;
  all.commands.put_data_file("TIR_INTR.TXT", numbered_lines(60));
  all.type("xyz");  // two pages need two keys; the third stays for whoever waits next
  // 60 lines make pages of 23, 23 and 14, and a key is asked for only between pages. The run
  // therefore ends after the second key.
  EXPECT_TRUE(all.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE TIR_INTR.TXT|MORE"); }));
  EXPECT_EQ(all.terminal.keys_left(), 1u);
  EXPECT_ROW(all, 23, "LINE 60");
  EXPECT_ROW(all, 24, "");  // the prompt was wiped
  EXPECT_EQ(all.dump().find("More"), std::string::npos);
}

TEST(MorePager, CountsRowsNotLinesAndStartsBelowTheCursor) {
  Harness h;
  // A line of 80 characters takes two rows (the column-80 rule and the line end).
  h.commands.put_data_file("W.TXT", std::string(80, 'A') + "\n" + numbered_lines(40));
  EXPECT_FALSE(h.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE W.TXT|MORE"); }));
  EXPECT_ROW(h, 2, "");
  EXPECT_ROW(h, 23, "LINE 21");
  EXPECT_ROW(h, 24, "-- More --");

  Harness mid;
  mid.commands.put_data_file("W.TXT", numbered_lines(40));
  // The first page only has the rows from the cursor down to row 23. From row 16 that is 8 lines,
  // with nothing scrolled away above them.
  mid.console.locate(16, 1);
  EXPECT_FALSE(mid.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE W.TXT|MORE"); }));
  EXPECT_ROW(mid, 16, "LINE 1");
  EXPECT_ROW(mid, 23, "LINE 8");
  EXPECT_ROW(mid, 24, "-- More --");
}

// The boundary case: the text ends just where the prompt would be due. The prompt must depend on
// more text being there, not merely on a full page, or the user would press a key for nothing.
TEST(MorePager, ExactlyOneScreenfulNeedsNoKey) {
  Harness h;
  h.commands.put_data_file("P.TXT", numbered_lines(23));
  EXPECT_TRUE(h.run([](frontend::Runtime& rt) { frontend::run_command(rt, "TYPE P.TXT|MORE"); }));
  EXPECT_ROW(h, 23, "LINE 23");
  EXPECT_EQ(h.terminal.keys_read(), 0);
}

// One command line and the exact text it must leave on the screen.
struct MessageCase {
  const char* command;
  const char* message;
};

TEST(Interpreter, MessagesForWhatIsMissing) {
  // Nothing here puts any file, directory or program in place, so each command fails on its own
  // account. A.HLP is missing too, yet the answer names SORT: an unknown filter is reported ahead
  // of a missing file. A name is repeated as typed, including the leading backslash of a path.
  const MessageCase cases[] = {
      {"TYPE NOPE.HLP", "NOPE.HLP: no such file"},
      {"TYPE NOPE.HLP|MORE", "NOPE.HLP: no such file"},
      {"CD\\KEYDRAW", "\\KEYDRAW: no such directory"},
      {"CD \\DOS", "\\DOS: no such directory"},
      {"CD NOWHERE", "NOWHERE: no such directory"},
      {"KD_DRAW", "KD_DRAW: no such program"},
      {"TYPE", "TYPE: which file?"},
      {"TYPE A.HLP|SORT", "SORT: no such filter"},
      {"..\\KD_DRAW", "..\\KD_DRAW: no such program"},
  };
  for (const MessageCase& c : cases) {
    Harness h;
    // Row 12 rather than the top shows that the message starts at the cursor. The cursor on row 13
    // afterwards shows that it took one line with its line end.
    h.console.locate(12, 1);
    h.interpreter.run(h.console, c.command);
    EXPECT_ROW(h, 12, c.message) << c.command;
    EXPECT_EQ(h.screen().row(), 13) << c.command;
    EXPECT_EQ(h.commands.current_directory(), MemoryCommandSeam::kHome) << c.command;
  }
}

TEST(Interpreter, AProgramThatIsMissingOrBrokenLeavesItsMessageForAMoment) {
  Harness h;
  h.commands.add_broken_program("KD_DRAW");
  h.interpreter.run(h.console, "KD_DRAW");
  EXPECT_ROW(h, 1, "KD_DRAW: cannot be started");
  // Time must pass on the harness's clock after the message, since a screen drawn at once by the
  // caller would wipe it before anyone could read it.
  EXPECT_GT(h.clock.ticks(), 10u);
  EXPECT_TRUE(h.commands.starts().empty());
}

TEST(Interpreter, CdWithDosPaths) {
  struct Case {
    const char* command;
    const char* directory;
  };
  // Drive letter, trailing backslash and case make no difference for \KEYDRAW, which stands for
  // the program directory, and a path below it is carried over, as with SUB. \TIRSO stands for the
  // home directory. A relative name and .. start from the current directory, and a bare CD changes
  // nothing.
  const Case cases[] = {
      {"CD\\KEYDRAW", MemoryCommandSeam::kPrograms},
      {"cd\\keydraw", MemoryCommandSeam::kPrograms},
      {"CD C:\\KEYDRAW\\", MemoryCommandSeam::kPrograms},
      {"CD\\KEYDRAW\\SUB", "/opt/desk/libexec/keydraw/SUB"},
      {"CD\\TIRSO", MemoryCommandSeam::kHome},
      {"CD PROJ", "/home/desk/PROJ"},
      {"CD..", "/home"},
      {"CD", MemoryCommandSeam::kHome},
  };
  for (const Case& c : cases) {
    Harness h;
    // The in-memory seam knows only the directories it is told of, so each target other than home
    // has to be added before CD can reach it.
    h.commands.add_directory(MemoryCommandSeam::kPrograms);
    h.commands.add_directory("/opt/desk/libexec/keydraw/SUB");
    h.commands.add_directory("/home/desk/PROJ");
    h.commands.add_directory("/home");
    h.interpreter.run(h.console, c.command);
    EXPECT_EQ(h.commands.current_directory(), c.directory) << c.command;
    EXPECT_ROW(h, 1, "") << c.command;
  }
}

TEST(Interpreter, StartsAProgramOfTheProgramDirectoryByNameInTheCurrentDirectory) {
  Harness h;
  bool ran = false;
  h.commands.add_program("kd_draw", [&] { ran = true; });
  h.interpreter.run(h.console, "CD\\KEYDRAW");
  h.interpreter.run(h.console, "KD_DRAW  A  B");
  ASSERT_TRUE(ran);
  ASSERT_EQ(h.commands.starts().size(), 1u);
  // The name recorded is the stored one in lower case, not the one typed, and the two blanks
  // between the words do not produce an empty argument.
  EXPECT_EQ(h.commands.starts()[0].name, "kd_draw");
  EXPECT_EQ(h.commands.starts()[0].directory, MemoryCommandSeam::kPrograms);
  EXPECT_EQ(h.commands.starts()[0].arguments, (std::vector<std::string>{"A", "B"}));
  EXPECT_ROW(h, 1, "");
}

TEST(Interpreter, ShellCharactersAreOnlyCharactersOfANameOrAWord) {
  Harness h;
  h.commands.put_data_file("A;B&C$(D).HLP", "ODD BUT FOUND\n");
  h.commands.add_program("KD_DRAW;");
  h.interpreter.run(h.console, "TYPE A;B&C$(D).HLP");
  EXPECT_ROW(h, 1, "ODD BUT FOUND");
  // The semicolon belongs to the program's name, and the rest is split at blanks and handed over
  // unchanged: the star is not expanded and rm is just a word.
  h.interpreter.run(h.console, "KD_DRAW; rm -rf *");
  ASSERT_EQ(h.commands.starts().size(), 1u);
  EXPECT_EQ(h.commands.starts()[0].name, "KD_DRAW;");
  EXPECT_EQ(h.commands.starts()[0].arguments, (std::vector<std::string>{"rm", "-rf", "*"}));
}

TEST(Interpreter, NoInterpreterIsError7) {
  Harness h;
  h.commands.fail_loads_with(frontend::err::kOutOfMemory);
  // The location is set beforehand so that the test can see the error carry it along with its
  // code.
  frontend::set_error_location(18123);
  try {
    frontend::run_command(h.rt, "TYPE TIRMSG.HLP");
    FAIL() << "no error";
  } catch (const frontend::RunError& e) {
    EXPECT_EQ(e.code(), 7);
    EXPECT_EQ(e.location(), 18123);
  }
  // This runtime is built without a command interpreter, which must end in a RunError as well, not
  // in a call through nothing.
  frontend::Runtime bare{stats::statanal_profile(), h.console, h.files, h.printer};
  EXPECT_THROW(frontend::run_command(bare, "TYPE Z.HLP"), frontend::RunError);
}

// --- the real file system ------------------------------------------------------------------

class PosixSeamTest : public ::testing::Test {
 protected:
  // Gives each test its own directory tree and makes its home the current directory. That
  // directory belongs to the whole process, so the old one is saved before the change.
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/desk-commands-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    saved_ = std::filesystem::current_path();
    for (const char* dir : {"home", "data", "libexec/keydraw", "home/Sub"})
      std::filesystem::create_directories(root_ / dir);
    std::filesystem::current_path(root_ / "home");
    dirs_ = {(root_ / "data").string(), (root_ / "libexec/keydraw").string(), (root_ / "home").string()};
  }
  // Goes back to the saved directory first, so that the process is not left standing in a
  // directory that has just been removed.
  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(root_);
  }
  // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
  // statement, so the text is in the file before the next step reads it.
  static void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::filesystem::path root_;
  std::filesystem::path saved_;
  frontend::CommandDirectories dirs_;
};

TEST_F(PosixSeamTest, ReadsHereFirstThenTheDataDirectoryIgnoringCase) {
  frontend::PosixCommandSeam seam(dirs_);
  write(root_ / "data/TIRMSG.HLP", "DATA\n");
  write(root_ / "data/WTY.HLP", "DATA WTY\n");
  write(root_ / "home/wty.hlp", "HERE WTY\n");
  EXPECT_EQ(seam.read_text_file("TIRMSG.HLP"), "DATA\n");
  EXPECT_EQ(seam.read_text_file("tirmsg.hlp"), "DATA\n");
  EXPECT_EQ(seam.read_text_file("WTY.HLP"), "HERE WTY\n");
  EXPECT_EQ(seam.read_text_file("NONE.HLP"), std::nullopt);
  EXPECT_EQ(seam.read_text_file("Sub"), std::nullopt);  // a directory is no text file
}

TEST_F(PosixSeamTest, CdDecidesWhereDataFilesAreFoundAfterwards) {
  frontend::PosixCommandSeam seam(dirs_);
  frontend::CommandInterpreter interpreter(seam);
  Harness h;
  write(root_ / "libexec/keydraw/P1EC.DTA", " 7 \r\n");
  frontend::PosixDisk disk;
  frontend::FileTable files(disk);
  // The file lies in the program directory while home is current, and data files are looked for in
  // the current directory only. After the CD the same open succeeds.
  EXPECT_THROW(files.open(1, "P1EC.DTA", frontend::OpenMode::kRead), frontend::RunError);
  interpreter.run(h.console, "CD\\KEYDRAW");
  files.open(1, "P1EC.DTA", frontend::OpenMode::kRead);
  EXPECT_EQ(files.read_number(1), 7.0f);
  files.close_all();
  // \TIRSO leads to home, and sub is matched to the existing directory Sub without regard to case.
  interpreter.run(h.console, "CD\\TIRSO\\sub");
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home/Sub");
  interpreter.run(h.console, "CD\\NOWHERE");
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home/Sub");
  EXPECT_ROW(h, 1, "\\NOWHERE: no such directory");
}

TEST_F(PosixSeamTest, StartsTheProgramDirectlyWithTheTerminalHandedOver) {
  std::vector<std::string> events;
  // The two callbacks only note their names, so the list shows both how often and in which order
  // the terminal was given away and taken back.
  frontend::TerminalHandover handover{[&] { events.push_back("release"); },
                                      [&] { events.push_back("take back"); }};
  frontend::PosixCommandSeam seam(dirs_, handover);
  frontend::CommandInterpreter interpreter(seam);
  const auto program = root_ / "libexec/keydraw/kd_draw";
  // The script records its own path, the number of its arguments and the first of them. It writes
  // to a relative path, so finding ran.txt in the program directory also shows where it was
  // started.
  write(program, "#!/bin/sh\necho \"$0 $#:$1\" > ran.txt\n");
  ::chmod(program.c_str(), 0755);
  Harness h;
  interpreter.run(h.console, "CD\\KEYDRAW");
  // The semicolon and what follows are words given to the program, not commands.
  interpreter.run(h.console, "KD_DRAW ;touch${IFS}PWNED");
  EXPECT_EQ(events, (std::vector<std::string>{"release", "take back"}));
  std::ifstream ran(root_ / "libexec/keydraw/ran.txt");
  std::string line;
  std::getline(ran, line);
  // A count of 1 and an unexpanded ${IFS} show that the word arrived whole, with no shell reading
  // it on the way.
  EXPECT_EQ(line, program.string() + " 1:;touch${IFS}PWNED");
  EXPECT_FALSE(std::filesystem::exists(root_ / "libexec/keydraw/PWNED"));
  EXPECT_ROW(h, 1, "");

  // Written without permission to execute, so the file is found but cannot be run. That is a
  // different message from the one for a missing program.
  write(root_ / "libexec/keydraw/notes.txt", "not a program\n");
  interpreter.run(h.console, "NOTES.TXT");
  EXPECT_ROW(h, 1, "NOTES.TXT: cannot be started");
  // Everything between TYPE and the bar is the file name, blank included, so the message repeats
  // it in full.
  interpreter.run(h.console, "TYPE $(touch PWNED)|MORE");
  EXPECT_ROW(h, 2, "$(touch PWNED): no such file");
  EXPECT_FALSE(std::filesystem::exists(root_ / "libexec/keydraw/PWNED"));
  EXPECT_EQ(events.size(), 2u);  // nothing else was started
}

TEST(PosixSeam, DefaultDirectoriesLieBesideTheRunningProgram) {
  const frontend::CommandDirectories dirs = frontend::default_command_directories();
  // On Linux this link names the running executable. Going up from the file to its directory and
  // once more gives the prefix under which share and libexec are expected.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(dirs.data, (exe.parent_path().parent_path() / "share/mtmstat").string());
  EXPECT_EQ(dirs.programs, (exe.parent_path().parent_path() / "libexec/keydraw").string());
  EXPECT_EQ(dirs.home, std::filesystem::current_path().string());
}

}  // namespace
