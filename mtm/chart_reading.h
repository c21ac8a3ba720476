#pragma once
// The chart as a reader that never writes sees it: the two files of one chart, never the
// chart file of one and the count file of another. While a replacement of the whole chart
// is under way (or was cut short and not yet recovered) and its journal is whole, the new
// chart stands in for the files; otherwise the files as they are, taken together.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/files/disk.h"

namespace mtm {

/// The chart's two files as one reader takes them; nullopt for a file that does not exist.
struct ChartPair {
  std::optional<std::vector<uint8_t>> chart;
  std::optional<std::vector<uint8_t>> count;
  bool operator==(const ChartPair&) const = default;
};

/// Both chart files of `project`, read without writing anything: the new files of a whole
/// replacement journal, else the chart file and the count file of one and the same chart
/// (a replacement that ran while they were read is read again). Errors of the disk are
/// thrown.
ChartPair read_chart_pair(frontend::Disk& disk, const std::string& project);

/// A view of a disk in which the chart files of `project` hold what read_chart_pair took
/// when the view was made, for the command-line tools' readers: every read of them, however
/// many, shows that one chart, and the chart's journal is not there (the view's chart is
/// the one a reader takes through it). The two files and the journal are read only (a write, cut, replace or
/// removal of them gives error 70; a missing one gives 53); every other file is the disk's own. When the disk
/// fails to give them, the view leaves them to the disk, whose reads then fail as they would have.
class ChartReadingDisk : public frontend::Disk {
 public:
  ChartReadingDisk(frontend::Disk& disk, const std::string& project);

  std::unique_ptr<frontend::DiskFile> open(const std::string& name, frontend::OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  void remove(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }
  void claim_project(const std::string& project) override { disk_.claim_project(project); }
  void release_project() override { disk_.release_project(); }
  void commit() override { disk_.commit(); }

 private:
  /// The taken file `name` opens: nullptr for a file left to the disk.
  const std::optional<std::vector<uint8_t>>* taken(const std::string& name);

  frontend::Disk& disk_;
  std::string chart_name_;
  std::string count_name_;
  std::string journal_name_;
  std::optional<ChartPair> pair_;  ///< nullopt: the chart files left to the disk
};

}  // namespace mtm
