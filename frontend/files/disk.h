#pragma once
// The file-system seam. The file table talks only to this interface; the posix
// implementation and an in-memory fake (which can fail on request) stand behind it.
// Every operation that fails throws RunError with the program's error code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

enum class OpenHow {
  kMustExist,         ///< read an existing file (missing: error 53)
  kCreateOrTruncate,  ///< create, or empty an existing file
  kCreateIfMissing,   ///< open for reading and writing, created empty when missing
};

class DiskFile {
 public:
  virtual ~DiskFile() = default;
  /// Reads up to `size` bytes at `offset`; fewer (or none) past the end of the file.
  virtual size_t read_at(uint64_t offset, uint8_t* data, size_t size) = 0;
  /// Writes all bytes at `offset` in one operation, extending the file when needed.
  virtual void write_at(uint64_t offset, const uint8_t* data, size_t size) = 0;
  virtual uint64_t size() = 0;
  /// Cuts or extends the file to `size` bytes (extension with zero bytes).
  virtual void truncate(uint64_t size) = 0;
  /// Puts what was written onto the disk.
  virtual void sync() = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  /// Opens a file of the current directory; the name is matched as Disk::resolve says.
  virtual std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) = 0;
  /// Replaces a file's whole content atomically: readers see the old or the new bytes, and
  /// so does the next start after a kill. Durable after the next commit.
  virtual void replace(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
  /// Removes a file; a missing one is no error.
  virtual void remove(const std::string& name) = 0;
  virtual bool exists(const std::string& name) = 0;
  /// The name a file is opened under: the name as typed when such a file exists or none
  /// exists in any letter case, otherwise the existing file whose name differs only in case.
  virtual std::string resolve(const std::string& name) = 0;

  /// Makes this instance the one writer of a project (see project_lock_name) until
  /// release_project, a claim of another project, or the end of the process. Another
  /// instance holding it gives error 70. A disk without locks accepts every claim.
  virtual void claim_project(const std::string& project) { (void)project; }
  virtual void release_project() {}
  /// Makes everything written since the last commit durable, in an order that keeps the
  /// files consistent at every moment: file contents in the order they were first written
  /// (a record before the count that claims it), then the directories of renames.
  virtual void commit() {}
};

/// The lock of a project's writer: the project name in capitals and ".LCK". Names that
/// differ only in case share a lock, since they resolve to the same files.
std::string project_lock_name(std::string_view project);

/// A file's whole content; nullopt when it does not exist. Errors of the disk are thrown.
std::optional<std::vector<uint8_t>> read_whole_file(Disk& disk, const std::string& name);

/// Whether two file names differ at most in the case of ASCII letters.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace frontend
