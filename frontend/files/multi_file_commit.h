#pragma once
// Several files replaced (or removed) as one commit. The journal, holding every new file,
// is written first; then each file is replaced as a whole, in order, and the journal is
// removed. A failure puts the earlier files back; after a kill or power cut at any point,
// recover_commit leaves all earlier files or (from a whole journal) all new ones.
//
// The journal: a title line; with names kept in the journal, a line with the number of
// files and each file's name line before its length line; each file's length line (or
// "-" for a removal); the new files' bytes one after another; "END". Every line ends in
// CR LF. Anything else, or a journal its format's check refuses, is a journal cut short.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/files/disk.h"

namespace frontend {

/// One file of a commit: its new bytes, or nullopt for a file the commit removes.
struct FileChange {
  std::string name;
  std::optional<std::vector<uint8_t>> bytes;
  bool operator==(const FileChange&) const = default;
};

/// Where and how a commit's journal is kept.
struct CommitJournal {
  std::string name;     ///< the journal's file name
  std::string project;  ///< the project whose writer may recover it
  std::string title = "FILES JOURNAL";
  /// When not empty: the files every commit of this journal changes, in this order; their
  /// names are then not kept in the journal. Otherwise each commit names its own files.
  std::vector<std::string> fixed_files = {};
  /// A further check of a whole journal's files; refused, the journal counts as cut short.
  std::function<bool(const std::vector<FileChange>&)> accept = {};
};

/// Replaces every file of `changes` as one commit (all or none), for the writer holding
/// the project's claim. A failure restores the earlier files and rethrows; when even that
/// fails the journal stays, and the next recover_commit completes the new files. With
/// fixed_files, `changes` names exactly those files in that order (else error 5). Call
/// recover_commit first when the new bytes are made from the present files. Durable
/// after the disk's next commit, like every replace.
void commit_files(Disk& disk, const CommitJournal& journal, const std::vector<FileChange>& changes);

/// Completes a commit cut short when its journal is whole (every file then holds its new
/// bytes) and discards it otherwise (every file keeps its earlier bytes), then removes the
/// journal. Left alone while another instance is the project's writer: that commit is
/// under way. Throws the disk's error on a disk that may not be written.
void recover_commit(Disk& disk, const CommitJournal& journal);

/// The journal's bytes as they are now; nullopt when there is none or it went as it was
/// read (its commit then complete).
std::optional<std::vector<uint8_t>> read_journal(Disk& disk, const CommitJournal& journal);
/// The new files a whole journal holds; nullopt for no journal or one cut short.
std::optional<std::vector<FileChange>> whole_journal_files(const CommitJournal& journal,
                                                           const std::optional<std::vector<uint8_t>>& bytes);
/// For a reader, who never writes: the new files of a commit under way (or cut short and
/// not yet recovered), which stand in for the files on disk; nullopt when none is.
std::optional<std::vector<FileChange>> pending_commit(Disk& disk, const CommitJournal& journal);

/// The journal's bytes for `changes` (exposed for tests of files left on disk).
std::vector<uint8_t> journal_bytes(const CommitJournal& journal, const std::vector<FileChange>& changes);

}  // namespace frontend
