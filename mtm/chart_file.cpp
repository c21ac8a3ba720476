#include "mtm/chart_file.h"

#include <algorithm>
#include <cmath>

#include "frontend/console/answers.h"
#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/files/record_fields.h"
#include "mtm/change_journal.h"

namespace mtm {

using frontend::get_int16;
using frontend::get_single;
using frontend::get_text;
using frontend::put_int16;
using frontend::put_single;
using frontend::put_text;
using frontend::Record;

namespace {
// Offsets and widths of the chart record's fields.
using Field = frontend::RecordField;
constexpr Field kPartNames{0, 30}, kPartNumber{30, 10}, kDepartment{40, 5}, kOperation{45, 30},
    kAnalyst{75, 30}, kDate{105, 8}, kLeftDescription{113, 22}, kLeftFrequency{135, 3},
    kLeftMotion{138, kMotionSymbolLength}, kLeftTmu{145, 5}, kRightTmu{150, 5}, kRightDescription{155, 22},
    kRightFrequency{177, 3}, kRightMotion{180, kMotionSymbolLength};

// By field number; entry 0 is unused.
constexpr Field kFields[] = {{0, 0},   kPartNames, kPartNumber,       kDepartment,     kOperation,
                             kAnalyst, kDate,      kLeftDescription,  kLeftFrequency,  kLeftMotion,
                             kLeftTmu, kRightTmu,  kRightDescription, kRightFrequency, kRightMotion};

Field field_number(int field) {
  if (field < 1 || field > 14) frontend::raise_error(frontend::err::kIllegalFunctionCall);
  return kFields[field];
}

}  // namespace

void put_chart_text(Record& record, int field, const std::string& value) {
  put_text(record, field_number(field), value);
}

void put_chart_frequency(Record& record, int field, int16_t value) {
  put_int16(record, field_number(field), value);
}

void put_chart_tmu(Record& record, int field, float value) {
  put_single(record, field_number(field), value);
}

Record blank_chart_record() {
  // Blanks, but zero bytes where the line fields lie: the header record, read as a line
  // (record 1 in editing), is then an empty heading line rather than frequencies of 8224.
  Record record(kChartRecordLength, ' ');
  std::fill(record.begin() + static_cast<long>(kLeftDescription.offset),
            record.begin() + static_cast<long>(kRightMotion.offset + kRightMotion.width), 0);
  return record;
}

ChartHeader decode_header(const Record& r) {
  return {get_text(r, kPartNames), get_text(r, kPartNumber), get_text(r, kDepartment),
          get_text(r, kOperation), get_text(r, kAnalyst),    get_text(r, kDate)};
}

void encode_header(Record& r, const ChartHeader& h) {
  put_text(r, kPartNames, h.part_names);
  put_text(r, kPartNumber, h.part_number);
  put_text(r, kDepartment, h.department);
  put_text(r, kOperation, h.operation);
  put_text(r, kAnalyst, h.analyst);
  put_text(r, kDate, h.date);
}

ChartLine decode_line(const Record& r) {
  ChartLine line;
  line.left_description = get_text(r, kLeftDescription);
  line.left_frequency = get_int16(r, kLeftFrequency);
  line.left_motion = get_text(r, kLeftMotion);
  line.left_tmu = get_single(r, kLeftTmu);
  line.right_tmu = get_single(r, kRightTmu);
  line.right_description = get_text(r, kRightDescription);
  line.right_frequency = get_int16(r, kRightFrequency);
  line.right_motion = get_text(r, kRightMotion);
  return line;
}

void encode_line(Record& r, const ChartLine& line) {
  put_text(r, kLeftDescription, line.left_description);
  put_int16(r, kLeftFrequency, line.left_frequency);
  put_text(r, kLeftMotion, line.left_motion);
  put_single(r, kLeftTmu, line.left_tmu);
  put_single(r, kRightTmu, line.right_tmu);
  put_text(r, kRightDescription, line.right_description);
  put_int16(r, kRightFrequency, line.right_frequency);
  put_text(r, kRightMotion, line.right_motion);
}

ChartFiles::ChartFiles(frontend::FileTable& files, const std::string& project, ChangeJournal* journal)
    : files_(files), project_(project), journal_(journal) {}

WholeChart whole_chart(const ChartHeader& header, const std::vector<ChartLine>& lines) {
  Record image = blank_chart_record();
  encode_header(image, header);
  WholeChart whole;
  whole.chart.reserve((lines.size() + 1) * kChartRecordLength);
  whole.chart.insert(whole.chart.end(), image.begin(), image.end());
  for (const ChartLine& line : lines) {
    encode_line(image, line);
    whole.chart.insert(whole.chart.end(), image.begin(), image.end());
  }
  const std::string count = frontend::number_line_text(static_cast<double>(lines.size() + 1)) + "\r\n";
  whole.count.assign(count.begin(), count.end());
  return whole;
}

namespace {

// Where a replacement's two files are in its journal.
constexpr size_t kJournalChart = 0;
constexpr size_t kJournalCount = 1;

// A whole journal holds both files: whole records, the count one number line.
bool is_whole_chart(const std::vector<frontend::FileChange>& files) {
  const auto& chart = files[kJournalChart].bytes;
  const auto& count = files[kJournalCount].bytes;
  if (!chart || !count || chart->empty() || chart->size() % kChartRecordLength != 0) return false;
  if (count->size() < 3 || (*count)[count->size() - 2] != '\r' || count->back() != '\n') return false;
  return std::none_of(count->begin(), count->end() - 2, [](uint8_t c) { return c == '\r' || c == '\n'; });
}

}  // namespace

frontend::CommitJournal ChartFiles::replace_journal() const {
  return {.name = journal_name(),
          .project = project_,
          .title = "CHART JOURNAL",
          .fixed_files = {chart_name(), count_name()},
          .accept = is_whole_chart};
}

void ChartFiles::replace_whole(const WholeChart& chart) {
  close();
  frontend::commit_files(files_.disk(), replace_journal(),
                         {{chart_name(), chart.chart}, {count_name(), chart.count}});
  files_.disk().commit();
}

void ChartFiles::recover() {
  try {
    frontend::recover_commit(files_.disk(), replace_journal());
  } catch (const frontend::RunError&) {
    // A disk that may not be written: the journal stays for the next writer.
  }
}

void ChartFiles::open_chart_file() {
  files_.close_all();
  recover();
  files_.open(kChartFileNumber, chart_name(), frontend::OpenMode::kRecord, kChartRecordLength);
}

long ChartFiles::open_existing() {
  snapshot_.clear();
  snapshot_from_journal_ = false;
  files_.close_all();
  recover();
  files_.open(kChartCountFileNumber, count_name(), frontend::OpenMode::kRead);
  const float n = files_.read_number(kChartCountFileNumber);
  files_.close(kChartCountFileNumber);
  files_.open(kChartFileNumber, chart_name(), frontend::OpenMode::kRecord, kChartRecordLength);
  return frontend::to_int16(n);
}

namespace {
// How often a snapshot is taken again when the count changed while it was taken.
constexpr int kSnapshotAttempts = 100;
}  // namespace

long ChartFiles::open_snapshot() {
  for (int attempt = 1;; ++attempt) {
    files_.close_all();
    recover();
    if (const std::optional<long> pending = take_pending_chart()) return *pending;
    const long n = open_existing();
    take_snapshot(n);
    // A replacement writes its journal before the chart file: one there now may have
    // replaced the chart file after the count was read.
    if (attempt == kSnapshotAttempts || (!replacement_pending() && unchanged_since_snapshot(n))) return n;
  }
}

std::optional<long> ChartFiles::take_pending_chart() {
  snapshot_.clear();
  snapshot_from_journal_ = false;
  const std::optional<std::vector<frontend::FileChange>> files =
      frontend::pending_commit(files_.disk(), replace_journal());
  if (!files) return std::nullopt;
  const std::vector<uint8_t>& chart = *(*files)[kJournalChart].bytes;
  const std::vector<uint8_t>& count = *(*files)[kJournalCount].bytes;
  const size_t records = std::min<size_t>(chart.size() / kChartRecordLength, kMaxChartRecordNumber);
  for (size_t k = 0; k < records; ++k) {
    const auto at = chart.begin() + static_cast<long>(k * kChartRecordLength);
    snapshot_.emplace_back(at, at + kChartRecordLength);
  }
  snapshot_from_journal_ = true;
  return frontend::to_int16(frontend::numeric_answer(std::string(count.begin(), count.end() - 2)));
}

bool ChartFiles::replacement_pending() {
  return frontend::pending_commit(files_.disk(), replace_journal()).has_value();
}

void ChartFiles::take_snapshot(long n) {
  const long last = std::clamp(n, 1L, kMaxChartRecordNumber);
  snapshot_.reserve(static_cast<size_t>(last));
  try {
    for (long k = 1; k <= last; ++k) snapshot_.push_back(files_.read_record(kChartFileNumber, k));
  } catch (const frontend::RunError&) {
    // Read again when the review comes to it, and fails there.
  }
}

bool ChartFiles::unchanged_since_snapshot(long n) {
  if (count_now() != n) return false;
  if (snapshot_.empty()) return true;  // not even the header could be read: the review fails on it
  try {
    return files_.read_record(kChartFileNumber, 1) == snapshot_.front();
  } catch (const frontend::RunError&) {
    return true;  // the review fails on the header as it would have
  }
}

std::optional<long> ChartFiles::count_now() {
  try {
    files_.open(kChartCountFileNumber, count_name(), frontend::OpenMode::kRead);
    const float n = files_.read_number(kChartCountFileNumber);
    files_.close(kChartCountFileNumber);
    return frontend::to_int16(n);
  } catch (const frontend::RunError&) {
    if (files_.is_open(kChartCountFileNumber)) files_.close(kChartCountFileNumber);
    return std::nullopt;
  }
}

void ChartFiles::store_count(long n) {
  if (journal_) journal_->record_count(JournalAction::kChartCount, ProjectFile::kChartCount, n);
  files_.replace_with_number(count_name(), n);
}

void ChartFiles::empty_count() {
  if (files_.disk().exists(count_name())) store_count(0);
}

namespace {
void check_record_number(long n) {
  if (n > kMaxChartRecordNumber) frontend::raise_error(frontend::err::kBadRecordNumber);
}
}  // namespace

Record ChartFiles::read(long n) {
  if (n >= 1 && n <= static_cast<long>(snapshot_.size())) return snapshot_[static_cast<size_t>(n - 1)];
  check_record_number(n);
  if (snapshot_from_journal_ && n >= 1) return Record(kChartRecordLength, 0);
  return files_.read_record(kChartFileNumber, n);
}

void ChartFiles::write(long n, const Record& record) {
  snapshot_.clear();
  snapshot_from_journal_ = false;
  check_record_number(n);
  if (journal_) {
    journal_->record_change(n == 1 ? JournalAction::kChartHeader : JournalAction::kChartLine,
                            ProjectFile::kChart, n, record);
  }
  files_.write_record(kChartFileNumber, n, record);
}

void ChartFiles::close() {
  snapshot_.clear();
  snapshot_from_journal_ = false;
  files_.close_all();
}

namespace {

// The count as read_number reads it; a run-time error becomes the file's name and reason.
float read_count_number(frontend::FileTable& files, const std::string& name) {
  try {
    files.close_all();
    files.open(kChartCountFileNumber, name, frontend::OpenMode::kRead);
    const float n = files.read_number(kChartCountFileNumber);
    files.close_all();
    return n;
  } catch (const frontend::RunError& error) {
    files.close_all();
    throw ChartCountError(files.disk().resolve(name) + ": " + frontend::error_reason(error.code()));
  }
}

uint64_t file_size(frontend::Disk& disk, const std::string& name) {
  try {
    return disk.open(name, frontend::OpenHow::kMustExist)->size();
  } catch (const frontend::RunError& error) {
    throw ChartCountError(disk.resolve(name) + ": " + frontend::error_reason(error.code()));
  }
}

}  // namespace

long read_checked_chart_count(frontend::FileTable& files, const std::string& project) {
  const ChartFiles chart(files, project);
  const std::string count_file = files.disk().resolve(chart.count_name());
  const float n = read_count_number(files, chart.count_name());
  // A text reads as 0, so this refuses it too.
  if (!(n >= 1 && n <= kMaxChartRecords && n == std::floor(n))) {
    throw ChartCountError(count_file + ": the chart count is not a whole number from 1 to " +
                          std::to_string(kMaxChartRecords) + " (a corrupt or foreign file)");
  }
  const long count = static_cast<long>(n);
  const uint64_t records = file_size(files.disk(), chart.chart_name()) / kChartRecordLength;
  if (records < static_cast<uint64_t>(count)) {
    throw ChartCountError(count_file + ": the chart count " + std::to_string(count) +
                          " points past the end of " + files.disk().resolve(chart.chart_name()) + " (" +
                          std::to_string(records) + " whole records)");
  }
  return count;
}

}  // namespace mtm
