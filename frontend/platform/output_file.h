#pragma once
// An output file of a command-line tool (a workbook, a CSV file, a report), complete or not
// at all. Every output first passes the output guard (output_guard.h).
//
// A destination that is missing or a regular file gets its content in a new file of its
// folder: an unnamed one (O_TMPFILE) where the file system has it, linked under a temporary
// name only when complete and at once renamed onto the destination; else a file under the
// temporary name from the start. Temporary names (".NAME.tmpPID-N") carry the process id:
// the next output into the same folder removes those of processes that have gone. A
// symbolic link is never replaced itself: the file it leads to is. An existing FIFO or
// character device is written into, never replaced; any other kind of file is refused. Every failure is
// "DESTINATION: reason", the reason as the system words it.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// An output that cannot be written; the message names the destination and the reason.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  /// Checks `destination` with the output guard against `inputs` (the files the command
  /// reads), removes stale temporaries beside it, and opens the place the content goes;
  /// `destination` itself is not touched. Throws OutputError when the guard refuses it,
  /// when it is a directory or a kind of file that is not written, or when no content file
  /// can be made.
  explicit OutputFile(std::filesystem::path destination, std::vector<std::filesystem::path> inputs = {});
  /// Removes whatever this output made unless commit() succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::filesystem::path& destination() const { return destination_; }
  /// A name under which a library may open (and empty) the content file to write it whole.
  std::filesystem::path content_path() const;
  /// A folder of this output's own (in the system's temporary folder) for a library's
  /// scratch files; made on the first call, removed with everything in it at the end. A
  /// run that is killed leaves it to the next one, which removes it.
  const std::filesystem::path& scratch_directory();
  /// Writes `bytes` as the whole content.
  void write(std::string_view bytes);
  /// Writes `bytes` after what was written so far, so that a content can come in pieces.
  void append(std::string_view bytes);
  /// Puts the content on the disk and in place: renamed onto the destination, or written
  /// into the FIFO or device.
  void commit();
  /// An OutputError naming the destination, with `reason`.
  OutputError error(const std::string& reason) const;

 private:
  void resolve_link();
  /// Where the content is renamed to: the destination, or where its link leads.
  const std::filesystem::path& target() const { return target_.empty() ? destination_ : target_; }
  void open_content_beside();
  void open_content_in_memory();
  void link_content();
  void rename_into_place();
  void write_into_destination();

  std::filesystem::path destination_;
  std::filesystem::path target_;  ///< where a link destination leads (empty: no link)
  std::filesystem::path folder_;
  bool write_into_ = false;  ///< a FIFO or character device, written into at commit
  int content_ = -1;
  std::filesystem::path temporary_;  ///< the content's temporary name (none while unnamed)
  std::filesystem::path scratch_;
  bool committed_ = false;
};

}  // namespace frontend
