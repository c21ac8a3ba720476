#include "frontend/files/multi_file_commit.h"

#include <algorithm>
#include <string_view>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"

namespace frontend {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEnd = "END\r\n";
constexpr std::string_view kRemoved = "-";
// A length line has at most this many digits (a file under a gigabyte).
constexpr size_t kMostLengthDigits = 9;

bool keeps_names(const CommitJournal& journal) {
  return journal.fixed_files.empty();
}

void append(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}
void append_line(Bytes& out, std::string_view text) {
  append(out, text);
  append(out, kLineEnd);
}

// Reads the journal front to back; every read fails once past what a whole journal holds.
class JournalReader {
 public:
  explicit JournalReader(const Bytes& in) : in_(in) {}
  /// The text of the line at the reading point, without its CR LF; nullopt when none ends.
  std::optional<std::string_view> line() {
    for (size_t end = at_; end + 1 < in_.size(); ++end) {
      if (in_[end] == '\r' && in_[end + 1] == '\n') {
        const std::string_view text(reinterpret_cast<const char*>(in_.data()) + at_, end - at_);
        at_ = end + 2;
        return text;
      }
      if (in_[end] == '\n' || in_[end] == '\r') return std::nullopt;
    }
    return std::nullopt;
  }
  bool take(std::string_view text) {
    if (in_.size() - at_ < text.size() || !std::equal(text.begin(), text.end(), in_.begin() + offset()))
      return false;
    at_ += text.size();
    return true;
  }
  std::optional<Bytes> bytes(size_t length) {
    if (in_.size() - at_ < length) return std::nullopt;
    Bytes out(in_.begin() + offset(), in_.begin() + offset() + static_cast<long>(length));
    at_ += length;
    return out;
  }
  bool at_end() const { return at_ == in_.size(); }

 private:
  long offset() const { return static_cast<long>(at_); }
  const Bytes& in_;
  size_t at_ = 0;
};

// A decimal number of at most nine digits.
std::optional<size_t> number(std::optional<std::string_view> text) {
  if (!text || text->empty() || text->size() > kMostLengthDigits) return std::nullopt;
  size_t value = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value;
}

// A file's length line: its length, or nullopt inside for a removal; nullopt for neither.
std::optional<std::optional<size_t>> length_line(JournalReader& in) {
  const std::optional<std::string_view> text = in.line();
  if (text == kRemoved) return std::optional<size_t>();
  const std::optional<size_t> length = number(text);
  if (!length) return std::nullopt;
  return length;
}

// The names and lengths the journal's head lists; false when it is not whole.
bool read_head(JournalReader& in, const CommitJournal& journal, std::vector<FileChange>& files,
               std::vector<std::optional<size_t>>& lengths) {
  if (in.line() != journal.title) return false;
  std::vector<std::string> names = journal.fixed_files;
  if (keeps_names(journal)) {
    const std::optional<size_t> count = number(in.line());
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
      const std::optional<std::string_view> name = in.line();
      const std::optional<std::optional<size_t>> length = length_line(in);
      if (!name || !is_plain_file_name(*name) || !length) return false;
      names.emplace_back(*name);
      lengths.push_back(*length);
    }
  } else {
    for (size_t i = 0; i < names.size(); ++i) {
      const std::optional<std::optional<size_t>> length = length_line(in);
      if (!length) return false;
      lengths.push_back(*length);
    }
  }
  for (const std::string& name : names) files.push_back({name, std::nullopt});
  return true;
}

// The earlier content of every file of a commit (nullopt: it did not exist).
std::vector<FileChange> earlier_files(Disk& disk, const std::vector<FileChange>& changes) {
  std::vector<FileChange> earlier;
  for (const FileChange& change : changes)
    earlier.push_back({change.name, read_whole_file(disk, change.name)});
  return earlier;
}

void apply(Disk& disk, const FileChange& change) {
  if (change.bytes) {
    disk.replace(change.name, *change.bytes);
  } else {
    disk.remove(change.name);
  }
}

void check_changes(const CommitJournal& journal, const std::vector<FileChange>& changes) {
  for (const FileChange& change : changes) {
    if (!is_plain_file_name(change.name)) raise_error(err::kAccessDenied);
  }
  if (keeps_names(journal)) return;
  const bool same =
      std::equal(journal.fixed_files.begin(), journal.fixed_files.end(), changes.begin(), changes.end(),
                 [](const std::string& name, const FileChange& change) { return name == change.name; });
  if (!same) raise_error(err::kIllegalFunctionCall);
}

// Puts the first `count` earlier files back and removes the journal; a disk that refuses
// leaves the journal for recovery.
void roll_back(Disk& disk, const CommitJournal& journal, const std::vector<FileChange>& earlier,
               size_t count) {
  try {
    for (size_t i = 0; i < count; ++i) apply(disk, earlier[i]);
    disk.remove(journal.name);
  } catch (const RunError&) {
    // The error that stopped the commit is the one to report.
  }
}

}  // namespace

std::vector<uint8_t> journal_bytes(const CommitJournal& journal, const std::vector<FileChange>& changes) {
  Bytes out;
  append_line(out, journal.title);
  if (keeps_names(journal)) append_line(out, std::to_string(changes.size()));
  for (const FileChange& change : changes) {
    if (keeps_names(journal)) append_line(out, change.name);
    append_line(out, change.bytes ? std::to_string(change.bytes->size()) : std::string(kRemoved));
  }
  for (const FileChange& change : changes) {
    if (change.bytes) out.insert(out.end(), change.bytes->begin(), change.bytes->end());
  }
  append(out, kEnd);
  return out;
}

std::optional<std::vector<FileChange>> whole_journal_files(const CommitJournal& journal,
                                                           const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes) return std::nullopt;
  JournalReader in(*bytes);
  std::vector<FileChange> files;
  std::vector<std::optional<size_t>> lengths;
  if (!read_head(in, journal, files, lengths)) return std::nullopt;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!lengths[i]) continue;
    files[i].bytes = in.bytes(*lengths[i]);
    if (!files[i].bytes) return std::nullopt;
  }
  if (!in.take(kEnd) || !in.at_end()) return std::nullopt;
  if (journal.accept && !journal.accept(files)) return std::nullopt;
  return files;
}

std::optional<std::vector<uint8_t>> read_journal(Disk& disk, const CommitJournal& journal) {
  if (!is_plain_file_name(journal.name)) return std::nullopt;
  try {
    return read_whole_file(disk, journal.name);
  } catch (const RunError&) {
    return std::nullopt;  // removed as it was read: the commit is complete, the files hold it
  }
}

std::optional<std::vector<FileChange>> pending_commit(Disk& disk, const CommitJournal& journal) {
  return whole_journal_files(journal, read_journal(disk, journal));
}

void recover_commit(Disk& disk, const CommitJournal& journal) {
  if (!is_plain_file_name(journal.name) || !disk.exists(journal.name)) return;
  try {
    disk.claim_project(journal.project);
  } catch (const RunError&) {
    return;  // another instance writes the project: the commit is its own, under way
  }
  const std::optional<std::vector<FileChange>> files =
      whole_journal_files(journal, read_whole_file(disk, journal.name));
  if (files) {
    for (const FileChange& file : *files) apply(disk, file);
  }
  disk.remove(journal.name);
}

void commit_files(Disk& disk, const CommitJournal& journal, const std::vector<FileChange>& changes) {
  if (!is_plain_file_name(journal.name)) raise_error(err::kAccessDenied);
  check_changes(journal, changes);
  const std::vector<FileChange> earlier = earlier_files(disk, changes);
  disk.replace(journal.name, journal_bytes(journal, changes));
  for (size_t i = 0; i < changes.size(); ++i) {
    try {
      apply(disk, changes[i]);
    } catch (const RunError&) {
      roll_back(disk, journal, earlier, i + 1);
      throw;
    }
  }
  disk.remove(journal.name);
}

}  // namespace frontend
