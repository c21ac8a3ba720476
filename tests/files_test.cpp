/*
 * Checks numbered files, fixed-length records and the field layout inside a record, with expected
 * contents spelled out to the byte. A FileTable turns numbers, modes and records into calls on a
 * disk, so the tests swap the disk beneath it: one in memory that can be told to fail, a read-only
 * wrapper around it, and the real file system. Failures come back as numeric error codes, which
 * error_code_of catches for comparison. Tests on the real disk share a fixture that moves the
 * process into a temporary directory. Many steps lean on numbers left open by earlier lines, so
 * their order matters.
 */
#include "frontend/files/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "error_code.h"
#include "frontend/console/errors.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/files/record_fields.h"
#include "frontend/platform/posix_disk.h"
#include "frontend/platform/posix_printer_port.h"
#include "frontend/testing/memory_disk.h"

namespace frontend {
namespace {

using testing_support::error_code_of;

// A number is written as text with CR LF after it, without a zero before the point, and negative
// zero loses its sign. 0.1f is written with the digits of its widened value, .1000000014901161,
// which are enough to read the same single back.
TEST(Files, NumberLines) {
  MemoryDisk disk;
  FileTable files(disk);
  files.open(1, "PRESS1EC.DTA", OpenMode::kWrite);
  files.write_number(1, 13);
  files.close_all();
  EXPECT_EQ(disk.text("PRESS1EC.DTA"), "13\r\n");
  // Opening for writing truncates; numbers written come back as written.
  files.open(1, "PRESS1EC.DTA", OpenMode::kWrite);
  files.write_number(1, -4);
  files.write_number(1, 0.5);
  files.write_number(1, -0.0L);
  files.write_number(1, 0.1f);
  files.close_all();
  EXPECT_EQ(disk.text("PRESS1EC.DTA"), "-4\r\n.5\r\n0\r\n.1000000014901161\r\n");
  files.open(1, "PRESS1EC.DTA", OpenMode::kRead);
  EXPECT_EQ(files.read_number(1), -4);
  EXPECT_EQ(files.read_number(1), 0.5f);
  EXPECT_EQ(files.read_number(1), 0);
  EXPECT_EQ(files.read_number(1), 0.1f);
  files.close_all();

  // Reading is lenient: leading blanks and empty lines are skipped, a comma or blank ends the
  // number, and text that is no number gives 0. A missing line end is accepted, and the byte 1A
  // after the 7 does not spoil the value.
  struct Case {
    const char* content;
    float expected;
  };
  const Case cases[] = {{"13\r\n", 13}, {"  13\r\n", 13}, {"13", 13},     {"2.0\r\n", 2}, {"   9", 9},
                        {"13,4", 13},   {"13 7", 13},     {"abc\r\n", 0}, {"\r\n5", 5},   {"7\x1A", 7}};
  for (const Case& c : cases) {
    disk.put("N.DTA", std::string_view(c.content));
    files.open(2, "N.DTA", OpenMode::kRead);
    EXPECT_EQ(files.read_number(2), c.expected) << c.content;
    files.close(2);
  }
}

// The steps build on each other: number 1 stays open on EMPTY.DTA, which is why opening it again
// gives 55 and writing to it gives 54.
TEST(Files, ErrorCodes) {
  MemoryDisk disk;
  FileTable files(disk);
  disk.put("EMPTY.DTA", std::string_view(""));
  disk.put("ONE.DTA", std::string_view("1\r\n"));
  EXPECT_EQ(error_code_of([&] { files.open(1, "MISSING.DTA", OpenMode::kRead); }), 53);
  files.open(1, "EMPTY.DTA", OpenMode::kRead);
  EXPECT_EQ(error_code_of([&] { files.read_number(1); }), 62);
  EXPECT_EQ(error_code_of([&] { files.open(1, "ONE.DTA", OpenMode::kRead); }), 55);
  EXPECT_EQ(error_code_of([&] { files.write_number(1, 3); }), 54);  // opened for reading
  EXPECT_EQ(error_code_of([&] { files.read_record(3, 1); }), 54);   // number not open
  files.open(2, "ONE.DTA", OpenMode::kRead);
  files.read_number(2);
  EXPECT_EQ(error_code_of([&] { files.read_number(2); }), 62);  // past the end
  // Opening for records creates R.DTA, the third name on the disk. Record numbers start at 1, so 0
  // and -1 are refused with 63, and a number opened for records refuses line reads with 54.
  files.open(3, "R.DTA", OpenMode::kRecord, 10);
  EXPECT_EQ(error_code_of([&] { files.read_record(3, 0); }), 63);
  EXPECT_EQ(error_code_of([&] { files.write_record(3, -1, Record(10, 'x')); }), 63);
  EXPECT_EQ(error_code_of([&] { files.read_number(3); }), 54);
  files.close_all();
  // Names that would leave the current directory are refused; nothing is created.
  EXPECT_EQ(error_code_of([&] { files.open(1, "../xG.DTA", OpenMode::kRecord, 141); }), 75);
  EXPECT_EQ(error_code_of([&] { files.open(1, "a\\bG.DTA", OpenMode::kWrite); }), 75);
  // The three names are EMPTY.DTA, ONE.DTA and R.DTA; a fourth would mean that a refused open had
  // left a file behind.
  EXPECT_EQ(disk.names().size(), 3u);
  disk.fail_writes_with(61);
  // Opening for writing already touches the disk, so a full disk shows at the open and not first
  // at write_number.
  EXPECT_EQ(error_code_of([&] { files.open(4, "NEW.DTA", OpenMode::kWrite); }), 61);
  disk.fail_writes_with(0);
  disk.fail_opens_with(76);
  // ONE.DTA exists, so the 76 can only come from the injected fault, not from a failed search for
  // the name.
  EXPECT_EQ(error_code_of([&] { files.open(4, "ONE.DTA", OpenMode::kRead); }), 76);
}

// Record n starts at byte (n - 1) * 197. Writing record 3 into the empty file therefore starts at
// byte 394 and makes the file 591 bytes long, while reading past the end yields zero bytes and no
// error.
TEST(Files, RecordsPastTheEndReadAsZeroBytes) {
  MemoryDisk disk;
  FileTable files(disk);
  files.open(1, "PRESS1EA.DTA", OpenMode::kRecord, 197);
  EXPECT_EQ(disk.bytes("PRESS1EA.DTA").size(), 0u);  // created empty
  EXPECT_EQ(files.read_record(1, 5), Record(197, 0));
  Record r(197, 'a');
  files.write_record(1, 3, r);
  const std::vector<uint8_t> bytes = disk.bytes("PRESS1EA.DTA");
  ASSERT_EQ(bytes.size(), 3u * 197);
  EXPECT_EQ(bytes[0], 0);  // the gap before record 3 is zero bytes
  EXPECT_EQ(bytes[2 * 197], 'a');
  EXPECT_EQ(files.read_record(1, 3), r);
  EXPECT_EQ(disk.writes(), 1);  // one write for the whole record
  files.close_all();
  // One sync in total, counted once the file has been closed.
  EXPECT_EQ(disk.syncs(), 1);
}

// The wrapper sits between FileTable and the memory disk. Opening an existing file for records is
// allowed because it changes nothing by itself; a missing one would have to be created, so it is
// reported as not found.
TEST(ReadOnlyDisk, ReadsExistingFilesAndRefusesEveryChange) {
  MemoryDisk memory;
  memory.put("P1EC.DTA", "3\r\n");
  memory.put("P1EA.DTA", std::string(10, 'x'));
  ReadOnlyDisk disk(memory);
  FileTable files(disk);
  files.open(2, "P1EC.DTA", OpenMode::kRead);
  EXPECT_EQ(files.read_number(2), 3);
  files.open(1, "P1EA.DTA", OpenMode::kRecord, 5);
  EXPECT_EQ(files.read_record(1, 2), Record(5, 'x'));
  // The record write uses number 1, still open from above, so the refusal comes at the write.
  // Write mode is refused at the open, since that would truncate the file.
  struct Case {
    const char* what;
    std::function<void()> action;
    int code;
  } const cases[] = {
      {"record write", [&] { files.write_record(1, 1, Record(5, 'y')); }, err::kWriteProtected},
      {"replace", [&] { files.replace_with_number("P1EC.DTA", 4); }, err::kWriteProtected},
      {"write mode", [&] { files.open(3, "P1EC.DTA", OpenMode::kWrite); }, err::kWriteProtected},
      {"missing record file", [&] { files.open(4, "P1OS.DTA", OpenMode::kRecord, 36); }, err::kFileNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(error_code_of(c.action), c.code) << c.what;
  files.close_all();
  // The memory disk itself is inspected, not the wrapper, and two names show that P1OS.DTA was not
  // created.
  EXPECT_EQ(memory.text("P1EC.DTA"), "3\r\n");
  EXPECT_EQ(memory.text("P1EA.DTA"), std::string(10, 'x'));
  EXPECT_EQ(memory.names().size(), 2u);
}

// Each field fills its whole width. The integer at 5 takes 3 bytes: -2 is FFFE, stored as FE FF
// and a blank. The single at 8 takes 5: 1.0 is 3F800000, stored as 00 00 80 3F and a blank. Long
// text is cut, and empty text turns the zero bytes into blanks.
TEST(RecordFields, LayoutIsLittleEndianWithBlankPadding) {
  Record r(16, 0);
  put_text(r, 0, 5, "ABCDEFG");
  put_int16(r, 5, 3, -2);
  put_single(r, 8, 5, 1.0f);
  put_text(r, 13, 3, "");
  const Record expected = {'A',  'B',  'C',  'D',  'E', 0xFE, 0xFF, ' ',
                           0x00, 0x00, 0x80, 0x3F, ' ', ' ',  ' ',  ' '};
  EXPECT_EQ(r, expected);
  EXPECT_EQ(get_text(r, 0, 5), "ABCDE");
  EXPECT_EQ(get_int16(r, 5), -2);
  EXPECT_EQ(get_single(r, 8), 1.0f);
}

TEST(Files, NamesDifferingOnlyInCaseFindTheExistingFile) {
  MemoryDisk disk;
  disk.put("PRESS1EC.DTA", std::string_view("4\r\n"));
  FileTable files(disk);
  files.open(1, "press1EC.DTA", OpenMode::kRead);
  EXPECT_EQ(files.read_number(1), 4);
  files.close_all();
  files.open(2, "newEA.DTA", OpenMode::kRecord, 197);  // a new file gets the name as typed
  files.close_all();
  EXPECT_TRUE(disk.exists("newEA.DTA"));
  EXPECT_EQ(disk.resolve("newEA.DTA"), "newEA.DTA");
}

// Gives each test an empty current directory, because the disk works on plain names there and
// FileTable refuses names that lead elsewhere. The process id in the name keeps test processes
// running side by side apart.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("desk_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Leave the directory before deleting it, or the process would be left in a current directory
    // that no longer exists.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

TEST_F(PosixFilesTest, RealDiskBehavesLikeTheFake) {
  PosixDisk disk;
  FileTable files(disk);
  EXPECT_EQ(error_code_of([&] { files.open(1, "MISSING.DTA", OpenMode::kRead); }), 53);
  files.open(1, "PRESS1EA.DTA", OpenMode::kRecord, 197);
  files.write_record(1, 2, Record(197, 'z'));
  // Record 1 is the gap before record 2, and record 9 lies past the end. Reading it must not
  // lengthen the file, which the size of 394 bytes below confirms.
  EXPECT_EQ(files.read_record(1, 1), Record(197, 0));
  EXPECT_EQ(files.read_record(1, 9), Record(197, 0));
  files.open(2, "PRESS1EC.DTA", OpenMode::kWrite);
  files.write_number(2, 3);
  files.close_all();
  EXPECT_EQ(std::filesystem::file_size("PRESS1EA.DTA"), 2u * 197);
  std::ifstream in("PRESS1EC.DTA", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "3\r\n");
  files.open(3, "press1ec.dta", OpenMode::kRead);
  EXPECT_EQ(files.read_number(3), 3);
  files.close_all();
  disk.replace("PRESS1EC.DTA", {'5', '\r', '\n'});
  files.open(3, "PRESS1EC.DTA", OpenMode::kRead);
  EXPECT_EQ(files.read_number(3), 5);
  files.close_all();
  std::filesystem::create_directory("DIR.DTA");
  EXPECT_EQ(error_code_of([&] { files.open(4, "DIR.DTA", OpenMode::kRecord, 10); }), 75);
}

// The file is missing too, but the vanished directory must win: 76, not 53.
TEST_F(PosixFilesTest, VanishedDirectoryIsPathNotFound) {
  PosixDisk disk;
  FileTable files(disk);
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(dir_ / "gone");
  EXPECT_EQ(error_code_of([&] { files.open(1, "X.DTA", OpenMode::kRead); }), 76);
  std::filesystem::current_path(dir_);
}

TEST_F(PosixFilesTest, PrinterFileAppendsBytes) {
  PosixPrinterPort port;
  port.send("AB\r\n");
  port.send("C");
  std::ifstream in(kPrinterFileName, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "AB\r\nC");
  // The same port object is used again after its file has given way to a directory. The error
  // shows that it opens the file by name anew and does not hold on to the old one.
  std::filesystem::remove(kPrinterFileName);
  std::filesystem::create_directory(kPrinterFileName);  // cannot be opened: printer not ready
  EXPECT_EQ(error_code_of([&] { port.send("x"); }), 24);
}

// Several causes share a code, such as a full disk and an exhausted quota (61). ENOENT maps to 53
// here, so this table alone does not tell a vanished directory from a missing file.
TEST(ErrnoMapping, OperatingSystemErrorsGetTheProgramsCodes) {
  const std::pair<int, int> cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75},
                                       {EROFS, 70},  {ENOSPC, 61},  {EDQUOT, 61}, {EMFILE, 67},
                                       {ENFILE, 67}, {EIO, 57},     {EBUSY, 51}};
  for (auto [e, code] : cases) EXPECT_EQ(error_code_for_errno(e), code) << e;
}

}  // namespace
}  // namespace frontend
