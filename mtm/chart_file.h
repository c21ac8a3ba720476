#pragma once
// The element analysis chart of a project: the chart file (project name + "EA.DTA",
// records of 197 bytes; record 1 the header, records 2 to N the chart lines) and the chart
// count file (project name + "EC.DTA", one number line holding N).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/files/files.h"
#include "frontend/files/multi_file_commit.h"

namespace mtm {

class ChangeJournal;

inline constexpr int kChartRecordLength = 197;
inline constexpr int kChartFileNumber = 1;
inline constexpr int kChartCountFileNumber = 2;
inline constexpr long kMaxChartRecords = 999;
/// The characters of a motion symbol the record keeps; a longer typed symbol is cut.
inline constexpr int kMotionSymbolLength = 7;
/// The largest record number the chart file is read or written at; a larger one (only a
/// typed record number can reach it) is refused with error 63 rather than growing the
/// file by gigabytes.
inline constexpr long kMaxChartRecordNumber = 32767;

struct ChartHeader {
  std::string part_names;   // 30
  std::string part_number;  // 10
  std::string department;   // 5
  std::string operation;    // 30
  std::string analyst;      // 30
  std::string date;         // 8
};

/// The two hands of a chart line (one type for every module that names a hand).
enum class Hand { kLeft, kRight };

struct ChartLine {
  std::string left_description;  // 22
  int16_t left_frequency = 0;
  std::string left_motion;  // 7
  float left_tmu = 0;
  float right_tmu = 0;
  std::string right_description;  // 22
  int16_t right_frequency = 0;
  std::string right_motion;  // 7
};

/// Fields 1 to 6 of a record image; texts come back at full field width.
ChartHeader decode_header(const frontend::Record& record);
void encode_header(frontend::Record& record, const ChartHeader& header);
/// Fields 7 to 14 of a record image; texts come back at full field width.
ChartLine decode_line(const frontend::Record& record);
void encode_line(frontend::Record& record, const ChartLine& line);

/// Stores one field of a record image, named by its number in the record layout (1 to 14),
/// and leaves every other byte as it is: texts (fields 1 to 7, 9, 12, 14) cut or filled
/// with blanks, frequencies (8, 13) as 16-bit integers, TMU values (10, 11) as singles.
void put_chart_text(frontend::Record& record, int field, const std::string& text);
void put_chart_frequency(frontend::Record& record, int field, int16_t value);
void put_chart_tmu(frontend::Record& record, int field, float value);

/// A new record image: blanks in the header fields and the spare bytes, zero bytes in the
/// line fields.
frontend::Record blank_chart_record();

/// A new chart's two files as chart entry leaves them for these typed values: one record
/// image, blank at first, takes the header and is written as record 1, then takes each line
/// in turn over the previous one and is written as the next record (so every line record
/// carries the header's bytes too); the count file is the number line of the last record.
struct WholeChart {
  std::vector<uint8_t> chart;
  std::vector<uint8_t> count;
};
WholeChart whole_chart(const ChartHeader& header, const std::vector<ChartLine>& lines);

/// The two files of one project's chart, opened under file numbers 1 (chart) and 2 (count).
class ChartFiles {
 public:
  /// With a journal, every change of the two files is recorded in it right before it is
  /// written (record 1 as the header, the others as lines, the count as the count).
  ChartFiles(frontend::FileTable& files, const std::string& project, ChangeJournal* journal = nullptr);

  std::string chart_name() const { return project_ + "EA.DTA"; }
  std::string count_name() const { return project_ + "EC.DTA"; }
  std::string journal_name() const { return project_ + "EA.JNL"; }

  /// The journal of a chart replaced whole: the chart file, then the count file.
  frontend::CommitJournal replace_journal() const;
  /// Replaces both files as one commit (all or none; a kill at any point leaves the earlier
  /// chart or, once recovered, the new one) and makes it durable. For the project's writer,
  /// after recover. Closes every open file first.
  void replace_whole(const WholeChart& chart);
  /// Completes or discards a replacement cut short by a kill (see replace_journal); nothing
  /// happens without its journal, on a disk that may not be written, or while another
  /// instance is the project's writer. The open_ functions call it first.
  void recover();

  /// Closes every open file and opens the chart file for random access (created empty when
  /// missing, never emptied). The count file is not touched.
  void open_chart_file();
  /// Closes every open file, reads N from the count file (missing: error 53, empty: 62)
  /// and opens the chart file. Returns N, made whole (halves to even); a count outside the
  /// 16-bit range gives error 6.
  long open_existing();
  /// As open_existing, and takes records 1 to N into memory at once, so that read gives the
  /// chart of this moment however long a review waits for the operator. When the count or
  /// the header has changed meanwhile (another instance started a new chart or added
  /// lines), it is taken again, and so it is when a replacement of the whole chart began
  /// meanwhile. While such a replacement's whole journal is pending (another instance's under
  /// way, or one cut short on a disk this instance may not recover), the snapshot is its new
  /// chart, nothing is opened and nothing written. Records the file cannot give (past
  /// kMaxChartRecordNumber, a failing read) are left to read, which then fails as it would have.
  long open_snapshot();
  /// Replaces the count file by the line holding N, atomically.
  void store_count(long n);
  /// Stores N = 0 when a count file exists (an earlier chart): its records no longer count.
  void empty_count();
  /// Record n (error 63 below 1 or above kMaxChartRecordNumber); past the end: zero bytes.
  /// After open_snapshot, from the snapshot (past a pending journal's chart: zero bytes).
  frontend::Record read(long n);
  /// Writes record n as a whole (same record numbers as read), extending the file; ends a
  /// snapshot.
  void write(long n, const frontend::Record& record);
  /// Closes every open file and drops a snapshot.
  void close();

 private:
  /// Takes records 1 to N (at least the header record) into the snapshot.
  void take_snapshot(long n);
  /// Whether the count is still N and record 1 still the snapshot's header.
  bool unchanged_since_snapshot(long n);
  /// The count file's N read again; nothing when it cannot be read now.
  std::optional<long> count_now();
  /// After recover: the new chart of a whole journal still pending, taken as the snapshot;
  /// its N, or nothing when no journal is pending.
  std::optional<long> take_pending_chart();
  /// Whether a whole journal of a replacement is there now.
  bool replacement_pending();

  std::vector<frontend::Record> snapshot_;
  bool snapshot_from_journal_ = false;  ///< the snapshot is a pending journal's whole chart
  frontend::FileTable& files_;
  std::string project_;
  ChangeJournal* journal_;
};

/// A chart count the command-line tools refuse; the message names the file and the reason.
class ChartCountError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The chart record count N of `project` for the command-line tools, which must not show a
/// chart the files do not hold: N must be a whole number from 1 to kMaxChartRecords, and the
/// chart file must hold records 1 to N in full. Anything else (a missing or empty file
/// too) throws ChartCountError. Every file is closed afterwards. The interactive dialogues
/// read the count with ChartFiles::open_existing, which takes what the file holds.
long read_checked_chart_count(frontend::FileTable& files, const std::string& project);

}  // namespace mtm
