#pragma once
// The observation and summary sheet of a project: the observation file (project name +
// "OE.DTA", one meaningful record of 726 bytes), the element summary file (+ "OS.DTA",
// records of 36 bytes, record k the k-th element of the chart) and the summary count file
// (+ "SC.DTA", one number line holding K + 1 for K elements).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/files/files.h"
#include "frontend/files/multi_file_commit.h"

namespace mtm {

class ChangeJournal;

inline constexpr int kObservationRecordLength = 726;
inline constexpr int kSummaryRecordLength = 36;
inline constexpr int kObservationFileNumber = 3;
inline constexpr int kSummaryFileNumber = 4;
inline constexpr int kSummaryCountFileNumber = 5;

/// The eight observation categories, in record (and entry) order.
enum Category {
  kEquipment,
  kTools,
  kMaterials,
  kMaterialHandling,
  kSafety,
  kQuality,
  kRelatedAnalyses,
  kRemarks,
  kCategoryCount
};

/// Width of each of the three parts of a category: 22, or 35 for material handling and remarks.
size_t category_part_width(Category category);

/// The observation record; texts come back from decoding at full field width.
struct Observation {
  std::string part_name;         // 22
  std::string part_number;       // 5
  std::string department;        // 5
  std::string operation_name;    // 22
  std::string operation_number;  // 3
  std::string date;              // 8
  std::string analyst;           // 22
  std::string approval;          // 22
  float completions = 0;         // stored before the duration
  std::string duration;          // 5
  std::array<std::array<std::string, 3>, kCategoryCount> categories;
};

frontend::Record encode_observation(const Observation& observation);
Observation decode_observation(const frontend::Record& record);

/// One element summary record.
struct ElementSummary {
  std::string name;  // 22
  float tmu_total = 0;
  int16_t allowance = 0;  // percent
  float occurrences_per_cycle = 0;
};

frontend::Record encode_summary(const ElementSummary& element);
ElementSummary decode_summary(const frontend::Record& record);

/// The three files of one project's observation and summary sheet, under file numbers 3
/// (observation), 4 (element summary) and 5 (summary count).
class ObservationFiles {
 public:
  /// With a journal, the observation record and each summary store are recorded in it right
  /// before they are written.
  ObservationFiles(frontend::FileTable& files, const std::string& project, ChangeJournal* journal = nullptr);

  std::string observation_name() const { return project_ + "OE.DTA"; }
  std::string summary_name() const { return project_ + "OS.DTA"; }
  std::string count_name() const { return project_ + "SC.DTA"; }
  /// The summary being stored, both files in one: present only while a store is under way
  /// (or was cut short by a kill or power cut).
  std::string journal_name() const { return project_ + "OS.JNL"; }

  /// Closes every open file, completes or discards a summary store that was cut short (on a
  /// disk that may not be written the journal stays as it is), and opens the observation and
  /// element summary files for random access (each created empty when missing).
  void open();
  /// Completes a summary store that was cut short when its journal is whole (both files
  /// then hold the new summary) and discards it otherwise (both keep the earlier one). Left
  /// alone while another instance is the project's writer: that store is under way.
  void recover();
  Observation read_observation();
  /// Writes the observation as record 1.
  void write_observation(const Observation& observation);
  ElementSummary read_summary(long k);
  /// Reads the number of the summary count file (missing: error 53, empty: 62) and takes
  /// the element summary records that belong to it: while a whole journal exists (another
  /// instance's store under way, or one cut short that could not be completed), the new
  /// summary from it (read_summary then reads from it), else the element summary file
  /// opened afresh after the count.
  float read_count();
  /// Makes `elements` records 1 to K of the element summary file (records beyond K stay as
  /// they are) and K + 1 the line of the count file, as one commit: the journal, holding
  /// both new files, is written first; then each file is replaced as a whole, and the
  /// journal is removed. A failure puts the earlier summary back; a kill at any point
  /// leaves the earlier summary or (through recover) the new one.
  void store_summary(const std::vector<ElementSummary>& elements);

 private:
  /// The count and records of a whole journal (a store under way or cut short by a kill);
  /// false for none or a malformed one.
  bool take_whole_journal(const std::optional<std::vector<uint8_t>>& journal, float& count);
  /// The summary journal: the element summary file and the count file, in that order.
  frontend::CommitJournal summary_journal() const;

  frontend::FileTable& files_;
  std::string project_;
  ChangeJournal* journal_;
  /// The element summary records read_count took from a journal.
  std::optional<std::vector<uint8_t>> journal_records_;
};

}  // namespace mtm
