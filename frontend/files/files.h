#pragma once
// Files under small fixed file numbers (1 to 6, and 20), opened in one of three modes:
// read (sequential text, must exist), write (sequential text, created empty) and record
// (random access with a fixed record length, created empty when missing). Numbers in
// sequential files are lines of their plain form; records are numbered from 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/console/arith.h"
#include "frontend/files/disk.h"

namespace frontend {

enum class OpenMode { kRead, kWrite, kRecord };

using Record = std::vector<uint8_t>;

class FileTable {
 public:
  explicit FileTable(Disk& disk);
  ~FileTable();

  Disk& disk() { return disk_; }

  /// Opens `name` (a file of the current directory) under `number`. A name holding a path
  /// separator is refused with error 75; a number in use gives 55; a missing file in read
  /// mode gives 53.
  void open(int number, std::string_view name, OpenMode mode, int record_length = 128);
  void close(int number);
  /// Closes every open file number; what was written is put onto the disk.
  void close_all();
  bool is_open(int number) const;

  /// Reads the next number of a sequential file opened for reading: leading blanks and
  /// line ends are skipped, the number ends at a comma, blank, CR, LF, byte 1A or the end.
  /// Nothing left to read gives error 62.
  float read_number(int number);
  /// Writes a number line (plain form without blanks, CR LF) to a file opened for writing.
  void write_number(int number, Extended value);

  /// Reads record `n` (n >= 1, else error 63); bytes past the end of the file read as 0.
  Record read_record(int number, long n);
  /// Writes the whole record `n` in one write, extending the file when needed. A write
  /// that fails (a full disk, a write cut short) puts back what the record held before and
  /// the file's earlier length, as far as the disk lets it, and then raises its error: a
  /// record is never left half old and half new.
  void write_record(int number, long n, const Record& record);
  int record_length(int number) const;

  /// Replaces a whole sequential file by one number line, atomically: a reader (or a
  /// program killed halfway) sees either the old line or the new one. The name is checked
  /// as by open.
  void replace_with_number(std::string_view name, Extended value);

 private:
  struct OpenFile;
  OpenFile& slot(int number);
  OpenFile& open_slot(int number, OpenMode mode);

  Disk& disk_;
  std::array<std::unique_ptr<OpenFile>, 21> slots_;
};

/// Whether a data file name stays inside the current directory.
bool is_plain_file_name(std::string_view name);

/// The one-line message of the command-line tools for a project name that is not plain.
std::string path_separator_message(std::string_view project);

}  // namespace frontend
