#pragma once
// A large writer on the disk a benchmark runs on: dd writing 1 GiB of zeros with a sync at
// its end into a file of the given directory, over and over, until the load is dropped.

#include <sys/types.h>

#include <string>

namespace terminal_bench {

class DiskLoad {
 public:
  /// Starts the writer in a process group of its own; its file is `directory`/disk_load.bin.
  explicit DiskLoad(const std::string& directory);
  /// Ends the writer's group and removes its file.
  ~DiskLoad();
  DiskLoad(const DiskLoad&) = delete;
  DiskLoad& operator=(const DiskLoad&) = delete;

  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  std::string file_;
};

}  // namespace terminal_bench
