#include "frontend/files/files.h"

#include "frontend/console/answers.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"

namespace frontend {

struct FileTable::OpenFile {
  OpenMode mode;
  int record_length;
  std::unique_ptr<DiskFile> file;
  std::vector<uint8_t> text;  // a sequential file read at open
  size_t position = 0;        // read position in `text`, or the write end
};

namespace {

bool valid_number(int number) {
  return (number >= 1 && number <= 6) || number == 20;
}

constexpr uint8_t kEndOfFile = 0x1A;

bool is_skipped_before_number(uint8_t b) {
  return b == ' ' || b == '\t' || b == '\r' || b == '\n';
}

bool ends_number(uint8_t b) {
  return b == ',' || b == ' ' || b == '\r' || b == '\n' || b == kEndOfFile;
}

}  // namespace

FileTable::FileTable(Disk& disk) : disk_(disk) {}

FileTable::~FileTable() {
  try {
    close_all();
  } catch (...) {
    // A failing disk at the very end has no one left to report to.
  }
}

bool is_plain_file_name(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

std::string path_separator_message(std::string_view project) {
  return "'" + std::string(project) + "': a project name may not hold a path separator (/ or \\)";
}

void FileTable::open(int number, std::string_view name, OpenMode mode, int record_length) {
  if (!valid_number(number)) raise_error(err::kBadFileMode);
  if (slots_[static_cast<size_t>(number)]) raise_error(err::kFileAlreadyOpen);
  if (!is_plain_file_name(name) || name.empty()) raise_error(err::kAccessDenied);
  if (mode == OpenMode::kRecord && (record_length < 1 || record_length > 32767)) {
    raise_error(err::kIllegalFunctionCall);
  }
  auto f = std::make_unique<OpenFile>();
  f->mode = mode;
  f->record_length = record_length;
  const std::string file_name(name);
  switch (mode) {
    case OpenMode::kRead: {
      f->file = disk_.open(file_name, OpenHow::kMustExist);
      f->text.resize(static_cast<size_t>(f->file->size()));
      f->text.resize(f->file->read_at(0, f->text.data(), f->text.size()));
      break;
    }
    case OpenMode::kWrite: f->file = disk_.open(file_name, OpenHow::kCreateOrTruncate); break;
    case OpenMode::kRecord: f->file = disk_.open(file_name, OpenHow::kCreateIfMissing); break;
  }
  slots_[static_cast<size_t>(number)] = std::move(f);
}

void FileTable::close(int number) {
  if (!valid_number(number)) raise_error(err::kBadFileMode);
  std::unique_ptr<OpenFile> f = std::move(slots_[static_cast<size_t>(number)]);
  if (f && f->mode != OpenMode::kRead) f->file->sync();
}

void FileTable::close_all() {
  int first_error = 0;
  for (int number = 0; number < static_cast<int>(slots_.size()); ++number) {
    if (!slots_[static_cast<size_t>(number)]) continue;
    try {
      close(number);
    } catch (const RunError& e) {
      if (first_error == 0) first_error = e.code();
    }
  }
  if (first_error != 0) raise_error(first_error);
}

bool FileTable::is_open(int number) const {
  return valid_number(number) && slots_[static_cast<size_t>(number)] != nullptr;
}

FileTable::OpenFile& FileTable::slot(int number) {
  if (!is_open(number)) raise_error(err::kBadFileMode);
  return *slots_[static_cast<size_t>(number)];
}

FileTable::OpenFile& FileTable::open_slot(int number, OpenMode mode) {
  OpenFile& f = slot(number);
  if (f.mode != mode) raise_error(err::kBadFileMode);
  return f;
}

float FileTable::read_number(int number) {
  OpenFile& f = open_slot(number, OpenMode::kRead);
  const std::vector<uint8_t>& t = f.text;
  size_t i = f.position;
  while (i < t.size() && is_skipped_before_number(t[i])) ++i;
  if (i >= t.size() || t[i] == kEndOfFile) {
    f.position = i;
    raise_error(err::kInputPastEnd);
  }
  const size_t start = i;
  while (i < t.size() && !ends_number(t[i])) ++i;
  const std::string field(t.begin() + static_cast<long>(start), t.begin() + static_cast<long>(i));
  // The delimiter goes with the number: a comma, or the line end (CR LF counts as one).
  if (i < t.size() && t[i] == ',') {
    ++i;
  } else {
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && t[i] == '\r') ++i;
    if (i < t.size() && t[i] == '\n') ++i;
  }
  f.position = i;
  return numeric_answer(field);
}

void FileTable::write_number(int number, Extended value) {
  OpenFile& f = open_slot(number, OpenMode::kWrite);
  const std::string line = number_line_text(value) + "\r\n";
  f.file->write_at(f.position, reinterpret_cast<const uint8_t*>(line.data()), line.size());
  f.position += line.size();
}

int FileTable::record_length(int number) const {
  if (!is_open(number)) raise_error(err::kBadFileMode);
  return slots_[static_cast<size_t>(number)]->record_length;
}

void FileTable::replace_with_number(std::string_view name, Extended value) {
  if (!is_plain_file_name(name) || name.empty()) raise_error(err::kAccessDenied);
  const std::string line = number_line_text(value) + "\r\n";
  disk_.replace(std::string(name), std::vector<uint8_t>(line.begin(), line.end()));
}

Record FileTable::read_record(int number, long n) {
  OpenFile& f = open_slot(number, OpenMode::kRecord);
  if (n < 1) raise_error(err::kBadRecordNumber);
  Record record(static_cast<size_t>(f.record_length), 0);
  const uint64_t offset = static_cast<uint64_t>(n - 1) * static_cast<uint64_t>(f.record_length);
  f.file->read_at(offset, record.data(), record.size());
  return record;
}

void FileTable::write_record(int number, long n, const Record& record) {
  OpenFile& f = open_slot(number, OpenMode::kRecord);
  if (n < 1) raise_error(err::kBadRecordNumber);
  Record image = record;
  image.resize(static_cast<size_t>(f.record_length), ' ');
  const uint64_t offset = static_cast<uint64_t>(n - 1) * static_cast<uint64_t>(f.record_length);
  const uint64_t old_size = f.file->size();
  Record old(image.size(), 0);
  // Past the end there is nothing to keep for an undo.
  const size_t old_length = offset < old_size ? f.file->read_at(offset, old.data(), old.size()) : 0;
  try {
    f.file->write_at(offset, image.data(), image.size());
  } catch (const RunError&) {
    try {
      if (old_length > 0) f.file->write_at(offset, old.data(), old_length);
      if (f.file->size() > old_size) f.file->truncate(old_size);
    } catch (const RunError&) {
      // The disk refuses even the old bytes; the first error is the one to report.
    }
    throw;
  }
}

}  // namespace frontend
