#include "mtm/chart_reading.h"

#include "frontend/console/errors.h"
#include "frontend/files/multi_file_commit.h"
#include "mtm/chart_file.h"

namespace mtm {

namespace {

using Bytes = std::vector<uint8_t>;

// How often the pair is read again when a replacement ran while it was read.
constexpr int kPairAttempts = 100;

// The new chart of a whole replacement journal; nullopt for none.
std::optional<ChartPair> pending_pair(frontend::Disk& disk, const frontend::CommitJournal& journal) {
  const std::optional<std::vector<frontend::FileChange>> files = frontend::pending_commit(disk, journal);
  if (!files) return std::nullopt;
  return ChartPair{(*files)[0].bytes, (*files)[1].bytes};
}

// A file's bytes, fixed when the view was made; reading only.
class TakenFile : public frontend::DiskFile {
 public:
  explicit TakenFile(const Bytes& bytes) : bytes_(bytes) {}
  size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
    if (offset >= bytes_.size()) return 0;
    const size_t count = std::min<uint64_t>(size, bytes_.size() - offset);
    std::copy_n(bytes_.begin() + static_cast<long>(offset), count, data);
    return count;
  }
  void write_at(uint64_t, const uint8_t*, size_t) override {
    frontend::raise_error(frontend::err::kWriteProtected);
  }
  uint64_t size() override { return bytes_.size(); }
  void truncate(uint64_t) override { frontend::raise_error(frontend::err::kWriteProtected); }
  void sync() override {}

 private:
  const Bytes& bytes_;
};

}  // namespace

ChartPair read_chart_pair(frontend::Disk& disk, const std::string& project) {
  frontend::FileTable files(disk);
  const ChartFiles names(files, project);
  const frontend::CommitJournal journal = names.replace_journal();
  // A replacement writes its whole journal, replaces the chart file, then the count file,
  // and removes the journal. Read chart, journal, count, chart: a chart file read new while
  // the count is still old lies within the journal's life, so the journal read between them
  // is whole; a count read new comes after the new chart file, so the second chart read
  // differs from an old first one.
  ChartPair pair;
  for (int attempt = 1; attempt <= kPairAttempts; ++attempt) {
    if (std::optional<ChartPair> pending = pending_pair(disk, journal)) return *pending;
    pair.chart = frontend::read_whole_file(disk, names.chart_name());
    if (std::optional<ChartPair> pending = pending_pair(disk, journal)) return *pending;
    pair.count = frontend::read_whole_file(disk, names.count_name());
    if (frontend::read_whole_file(disk, names.chart_name()) == pair.chart) break;
  }
  return pair;
}

ChartReadingDisk::ChartReadingDisk(frontend::Disk& disk, const std::string& project) : disk_(disk) {
  frontend::FileTable files(disk);
  const ChartFiles names(files, project);
  chart_name_ = names.chart_name();
  count_name_ = names.count_name();
  journal_name_ = names.journal_name();
  try {
    pair_ = read_chart_pair(disk, project);
  } catch (const frontend::RunError&) {
    // Left to the disk: the reader meets the same error when it reads them.
  }
}

const std::optional<Bytes>* ChartReadingDisk::taken(const std::string& name) {
  if (!pair_) return nullptr;
  const std::string resolved = disk_.resolve(name);
  if (resolved == disk_.resolve(chart_name_)) return &pair_->chart;
  if (resolved == disk_.resolve(count_name_)) return &pair_->count;
  static const std::optional<Bytes> kNoJournal;
  if (resolved == disk_.resolve(journal_name_)) return &kNoJournal;
  return nullptr;
}

std::unique_ptr<frontend::DiskFile> ChartReadingDisk::open(const std::string& name, frontend::OpenHow how) {
  const std::optional<Bytes>* file = taken(name);
  if (!file) return disk_.open(name, how);
  if (how == frontend::OpenHow::kCreateOrTruncate) frontend::raise_error(frontend::err::kWriteProtected);
  if (!*file) frontend::raise_error(frontend::err::kFileNotFound);
  return std::make_unique<TakenFile>(**file);
}

void ChartReadingDisk::replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (taken(name)) frontend::raise_error(frontend::err::kWriteProtected);
  disk_.replace(name, bytes);
}

void ChartReadingDisk::remove(const std::string& name) {
  if (taken(name)) frontend::raise_error(frontend::err::kWriteProtected);
  disk_.remove(name);
}

bool ChartReadingDisk::exists(const std::string& name) {
  const std::optional<Bytes>* file = taken(name);
  return file ? file->has_value() : disk_.exists(name);
}

}  // namespace mtm
