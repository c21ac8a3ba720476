#pragma once
// The real file system: files of the current directory.
//
// Only regular files are used, never through a symbolic link: every open is made with
// O_NOFOLLOW and O_NONBLOCK (a FIFO or device cannot block it), and anything that is not a
// regular file is refused with error 75 before a byte is read or written.
//
// Changes are durable at commit (group commit): a replace writes a new file under a unique
// temporary name ("NAME.~PID.N", O_EXCL) and renames it over the old one without an fsync
// (a claim of the project removes those left by processes that have gone); commit then
// syncs every file written since the last commit in the order first written, and after
// them the directories of renames, creations and removals.
//
// A project's writer holds an OFD lock on the project's lock file (project_lock_name),
// which exists only while it is held; the kernel lets go of it when the process ends. The
// lock file gets the read and write bits of the project's files, so that every user who may
// write them can take the lock; an existing lock file that cannot be opened is a lock.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/files/disk.h"

namespace frontend {

class PosixDisk : public Disk {
 public:
  PosixDisk();
  ~PosixDisk() override;
  PosixDisk(const PosixDisk&) = delete;
  PosixDisk& operator=(const PosixDisk&) = delete;

  std::unique_ptr<DiskFile> open(const std::string& name, OpenHow how) override;
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override;
  void remove(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::string resolve(const std::string& name) override;
  void claim_project(const std::string& project) override;
  void release_project() override;
  void commit() override;

  /// Called between the system calls of a change with what has just been done or is to be
  /// done next (tests kill the process there, or check the order of a commit).
  void between_steps(std::function<void(const char*)> hook) { step_ = std::move(hook); }

  /// An open descriptor, closed when the last holder lets go.
  struct Descriptor;

 private:
  friend class PosixFile;
  void step(const char* what) const {
    if (step_) step_(what);
  }
  /// Remembers a file written since the last commit.
  void written(const std::shared_ptr<Descriptor>& file);
  /// Remembers that the current directory's names changed since the last commit.
  void names_changed();
  std::pair<std::string, bool> resolve_found(const std::string& name, struct stat& st);

  std::vector<std::shared_ptr<Descriptor>> unsynced_;
  /// The file a name was last replaced by; an earlier replacement no longer matters.
  std::map<std::string, std::shared_ptr<Descriptor>> replaced_;
  std::vector<std::shared_ptr<Descriptor>> directories_;
  std::shared_ptr<Descriptor> lock_;
  std::shared_ptr<Descriptor> lock_directory_;
  std::string lock_name_;
  std::string lock_project_;
  pid_t process_;  ///< in the names of replacements
  long temporaries_ = 0;
  std::function<void(const char*)> step_;
};

/// The program's error code for an operating-system error number.
int error_code_for_errno(int error_number);

}  // namespace frontend
