// Reading a file of the real file system whole: what is there, what is not, what is no
// regular file (a FIFO must not block the read), and files at and beyond the limit.
#include "frontend/platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "posix_fixture.h"

namespace {

using frontend::BeyondLimit;
using frontend::FileReadError;

TEST(WholeFile, ReadsRegularFilesUpToTheLimit) {
  testing_support::TempDirectory directory;
  testing_support::write_file("five", "12345");
  testing_support::write_file("empty", "");
  const std::string large(20000, 'x');  // several read blocks
  testing_support::write_file("large", large);
  struct Case {
    std::string path;
    std::uintmax_t most;
    BeyondLimit beyond;
    std::optional<std::string> bytes;
  };
  const std::vector<Case> cases = {
      {"missing", 10, BeyondLimit::kRefuse, std::nullopt},
      {"empty", 10, BeyondLimit::kRefuse, ""},
      {"five", 5, BeyondLimit::kRefuse, "12345"},
      {"five", 3, BeyondLimit::kCut, "123"},
      {"large", 20000, BeyondLimit::kRefuse, large},
      {"large", 8193, BeyondLimit::kCut, large.substr(0, 8193)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " at most " + std::to_string(c.most));
    EXPECT_EQ(frontend::read_whole_file(c.path, c.most, c.beyond), c.bytes);
  }
}

TEST(WholeFile, RefusesWhatIsNoRegularFileOrTooLarge) {
  testing_support::TempDirectory directory;
  testing_support::write_file("five", "12345");
  std::filesystem::create_directory("dir");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  struct Case {
    std::string path;
    std::uintmax_t most;
    FileReadError::Kind kind;
  };
  const std::vector<Case> cases = {
      {"dir", 10, FileReadError::kNotRegular},
      {"fifo", 10, FileReadError::kNotRegular},
      {"five", 4, FileReadError::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      frontend::read_whole_file(c.path, c.most);
      ADD_FAILURE() << "read";
    } catch (const FileReadError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
  }
}

}  // namespace
