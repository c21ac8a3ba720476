#include "mtm/observation_files.h"

#include <algorithm>

#include "frontend/console/answers.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "frontend/files/multi_file_commit.h"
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

using Field = frontend::RecordField;

// Observation record. The completions (a single) come before the activity duration.
constexpr Field kPartName{0, 22}, kPartNumber{22, 5}, kDepartment{27, 5}, kOperationName{32, 22},
    kOperationNumber{54, 3}, kDate{57, 8}, kAnalyst{65, 22}, kApproval{87, 22}, kCompletions{109, 6},
    kDuration{115, 5};
constexpr size_t kCategoriesOffset = 120;

// Element summary record.
constexpr Field kElementName{0, 22}, kTmuTotal{22, 6}, kAllowance{28, 3}, kOccurrences{31, 5};

// The offset of part `part` of a category; the categories follow one another from byte 120.
size_t part_offset(int category, int part) {
  size_t offset = kCategoriesOffset;
  for (int c = 0; c < category; ++c) offset += 3 * category_part_width(static_cast<Category>(c));
  return offset + static_cast<size_t>(part) * category_part_width(static_cast<Category>(category));
}

}  // namespace

size_t category_part_width(Category category) {
  return category == kMaterialHandling || category == kRemarks ? 35 : 22;
}

Record encode_observation(const Observation& o) {
  Record r(kObservationRecordLength, ' ');
  put_text(r, kPartName, o.part_name);
  put_text(r, kPartNumber, o.part_number);
  put_text(r, kDepartment, o.department);
  put_text(r, kOperationName, o.operation_name);
  put_text(r, kOperationNumber, o.operation_number);
  put_text(r, kDate, o.date);
  put_text(r, kAnalyst, o.analyst);
  put_text(r, kApproval, o.approval);
  put_single(r, kCompletions, o.completions);
  put_text(r, kDuration, o.duration);
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int p = 0; p < 3; ++p) {
      put_text(r, part_offset(c, p), category_part_width(static_cast<Category>(c)),
               o.categories[static_cast<size_t>(c)][static_cast<size_t>(p)]);
    }
  }
  return r;
}

Observation decode_observation(const Record& r) {
  Observation o;
  o.part_name = get_text(r, kPartName);
  o.part_number = get_text(r, kPartNumber);
  o.department = get_text(r, kDepartment);
  o.operation_name = get_text(r, kOperationName);
  o.operation_number = get_text(r, kOperationNumber);
  o.date = get_text(r, kDate);
  o.analyst = get_text(r, kAnalyst);
  o.approval = get_text(r, kApproval);
  o.completions = get_single(r, kCompletions);
  o.duration = get_text(r, kDuration);
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int p = 0; p < 3; ++p) {
      o.categories[static_cast<size_t>(c)][static_cast<size_t>(p)] =
          get_text(r, part_offset(c, p), category_part_width(static_cast<Category>(c)));
    }
  }
  return o;
}

Record encode_summary(const ElementSummary& e) {
  Record r(kSummaryRecordLength, ' ');
  put_text(r, kElementName, e.name);
  put_single(r, kTmuTotal, e.tmu_total);
  put_int16(r, kAllowance, e.allowance);
  put_single(r, kOccurrences, e.occurrences_per_cycle);
  return r;
}

ElementSummary decode_summary(const Record& r) {
  ElementSummary e;
  e.name = get_text(r, kElementName);
  e.tmu_total = get_single(r, kTmuTotal);
  e.allowance = get_int16(r, kAllowance);
  e.occurrences_per_cycle = get_single(r, kOccurrences);
  return e;
}

namespace {

// A count file as a store writes it: one number line, its text and CR LF.
bool is_count_line(const std::vector<uint8_t>& count) {
  if (count.size() < 3 || count[count.size() - 2] != '\r' || count.back() != '\n') return false;
  return std::none_of(count.begin(), count.end() - 2, [](uint8_t c) { return c == '\r' || c == '\n'; });
}

// Where a store's two files are replaced in: element summary file, then count file.
constexpr size_t kJournalSummary = 0;
constexpr size_t kJournalCount = 1;

// A whole journal holds both files, the count one number line; anything else is a journal
// cut short (a reader then takes the files as they are, a writer drops it).
bool is_summary_store(const std::vector<frontend::FileChange>& files) {
  return files[kJournalSummary].bytes && files[kJournalCount].bytes &&
         is_count_line(*files[kJournalCount].bytes);
}

}  // namespace

ObservationFiles::ObservationFiles(frontend::FileTable& files, const std::string& project,
                                   ChangeJournal* journal)
    : files_(files), project_(project), journal_(journal) {}

frontend::CommitJournal ObservationFiles::summary_journal() const {
  return {.name = journal_name(),
          .project = project_,
          .title = "SUMMARY JOURNAL",
          .fixed_files = {summary_name(), count_name()},
          .accept = is_summary_store};
}

void ObservationFiles::recover() {
  frontend::recover_commit(files_.disk(), summary_journal());
}

void ObservationFiles::open() {
  files_.close_all();
  journal_records_.reset();
  try {
    recover();
  } catch (const frontend::RunError&) {
    // A disk that may not be written (a read-only view, a write-protected directory): the
    // journal stays for the next writer, and read_count shows what it holds meanwhile.
  }
  files_.open(kObservationFileNumber, observation_name(), frontend::OpenMode::kRecord,
              kObservationRecordLength);
  files_.open(kSummaryFileNumber, summary_name(), frontend::OpenMode::kRecord, kSummaryRecordLength);
}

Observation ObservationFiles::read_observation() {
  return decode_observation(files_.read_record(kObservationFileNumber, 1));
}

void ObservationFiles::write_observation(const Observation& observation) {
  const Record record = encode_observation(observation);
  if (journal_) journal_->record_change(JournalAction::kObservation, ProjectFile::kObservation, 1, record);
  files_.write_record(kObservationFileNumber, 1, record);
}

ElementSummary ObservationFiles::read_summary(long k) {
  if (!journal_records_) return decode_summary(files_.read_record(kSummaryFileNumber, k));
  // As a record file reads: record numbers from 1, zero bytes past the end.
  if (k < 1) frontend::raise_error(frontend::err::kBadRecordNumber);
  Record record(kSummaryRecordLength, 0);
  const size_t at = static_cast<size_t>(k - 1) * kSummaryRecordLength;
  for (size_t i = 0; i < record.size() && at + i < journal_records_->size(); ++i)
    record[i] = (*journal_records_)[at + i];
  return decode_summary(record);
}

namespace {
// How often a reader takes the summary pair again when a store began while it read.
constexpr int kPairAttempts = 100;
}  // namespace

bool ObservationFiles::take_whole_journal(const std::optional<std::vector<uint8_t>>& journal, float& count) {
  std::optional<std::vector<frontend::FileChange>> files =
      frontend::whole_journal_files(summary_journal(), journal);
  if (!files) return false;
  const std::vector<uint8_t>& count_line = *(*files)[kJournalCount].bytes;
  count = frontend::numeric_answer(std::string(count_line.begin(), count_line.end() - 2));
  journal_records_ = std::move((*files)[kJournalSummary].bytes);
  return true;
}

float ObservationFiles::read_count() {
  // A store writes its whole journal, replaces the element summary file and then the count
  // file, and removes the journal. Read without a whole journal, the count comes first and
  // the element file is opened after it, so a new count always comes with its new records;
  // a journal that appeared or changed meanwhile means the pair may be mixed: it is taken
  // again. A malformed journal left behind is no store: the files are read as they are.
  for (int attempt = 1;; ++attempt) {
    journal_records_.reset();
    const std::optional<std::vector<uint8_t>> journal =
        frontend::read_journal(files_.disk(), summary_journal());
    float m = 0;
    if (take_whole_journal(journal, m)) return m;
    files_.open(kSummaryCountFileNumber, count_name(), frontend::OpenMode::kRead);
    try {
      m = files_.read_number(kSummaryCountFileNumber);
    } catch (const frontend::RunError&) {
      files_.close(kSummaryCountFileNumber);  // an empty count file leaves no file number in use
      throw;
    }
    files_.close(kSummaryCountFileNumber);
    if (files_.is_open(kSummaryFileNumber)) {
      files_.close(kSummaryFileNumber);
      files_.open(kSummaryFileNumber, summary_name(), frontend::OpenMode::kRecord, kSummaryRecordLength);
    }
    const bool store_began = frontend::read_journal(files_.disk(), summary_journal()) != journal;
    if (!store_began || attempt == kPairAttempts) return m;
  }
}

void ObservationFiles::store_summary(const std::vector<ElementSummary>& elements) {
  const std::string name = summary_name();
  if (!frontend::is_plain_file_name(name)) frontend::raise_error(frontend::err::kAccessDenied);
  // The new records go over the front of the present file; later records of an earlier,
  // longer summary stay behind them.
  const bool was_open = files_.is_open(kSummaryFileNumber);
  if (was_open) files_.close(kSummaryFileNumber);
  journal_records_.reset();
  recover();
  std::vector<uint8_t> bytes =
      frontend::read_whole_file(files_.disk(), name).value_or(std::vector<uint8_t>());
  const size_t length = elements.size() * kSummaryRecordLength;
  if (bytes.size() < length) bytes.resize(length, 0);
  for (size_t k = 0; k < elements.size(); ++k) {
    const Record record = encode_summary(elements[k]);
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<long>(k * kSummaryRecordLength));
  }
  const std::string count_line =
      frontend::number_line_text(static_cast<frontend::Extended>(elements.size() + 1)) + "\r\n";
  std::vector<uint8_t> count(count_line.begin(), count_line.end());
  if (journal_)
    journal_->record_files(JournalAction::kSummary,
                           {{ProjectFile::kSummary, bytes}, {ProjectFile::kSummaryCount, count}});
  frontend::commit_files(files_.disk(), summary_journal(),
                         {{name, std::move(bytes)}, {count_name(), std::move(count)}});
  if (was_open) {
    files_.open(kSummaryFileNumber, name, frontend::OpenMode::kRecord, kSummaryRecordLength);
  }
}

}  // namespace mtm
