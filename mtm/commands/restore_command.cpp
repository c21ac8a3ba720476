#include "mtm/commands/restore_command.h"

#include <charconv>
#include <memory>

#include "frontend/console/errors.h"
#include "frontend/files/read_only_disk.h"
#include "mtm/commands/project_operand.h"
#include "mtm/mtm_program.h"

namespace mtm {

namespace {

using frontend::CommandFailure;
using frontend::UsageError;

constexpr frontend::CommandOption kOptions[] = {
    {"to", 0, "SEQ", "the entry of the journal (as mtmanal history lists it) whose files come back"},
    {"dry-run", 0, "", "lists the files that would change, and writes nothing"},
};

struct RestoreRequest {
  std::string project;
  long to = 0;
  bool dry_run = false;
};

RestoreRequest read_request(const std::vector<std::string>& args) {
  const frontend::ParsedArguments parsed = frontend::parse_arguments(args, kOptions);
  RestoreRequest request{project_operand(parsed), 0, parsed.has("dry-run")};
  refuse_path_separator(request.project, SeparatorRefusal::kUsage);
  if (!parsed.has("to")) throw UsageError("--to SEQ is required");
  const std::string text = parsed.value_or("to", "");
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), request.to);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || request.to < 1)
    throw UsageError("invalid entry '" + text + "' (a sequence number from 1)");
  return request;
}

// What the restore does to one file: its new bytes, or nullopt when it goes.
struct FileRestore {
  ProjectFile file;
  std::optional<Bytes> bytes;
};

// The files that differ between the disk and the state after entry `to`.
std::vector<FileRestore> restores_to(const std::vector<JournalEntry>& entries, long to,
                                     const ProjectState& now) {
  if (entries.empty() || to > entries.back().sequence) {
    throw CommandFailure(
        "the journal holds no entry " + std::to_string(to) +
        (entries.empty() ? "" : " (the last is " + std::to_string(entries.back().sequence) + ")"));
  }
  const ProjectState target = replay(entries, to);
  const auto contents = [](const ProjectState& state, ProjectFile file) {
    const auto found = state.find(file);
    return found == state.end() ? std::nullopt : std::optional<Bytes>(found->second);
  };
  std::vector<FileRestore> restores;
  for (ProjectFile file : kProjectFiles) {
    const std::optional<Bytes> wanted = contents(target, file);
    if (!same_contents(file, contents(now, file), wanted)) restores.push_back({file, wanted});
  }
  return restores;
}

std::string restore_line(const std::string& project, const FileRestore& r, const ProjectState& now) {
  const std::string name = project_file_name(r.file, project);
  const auto present = now.find(r.file);
  const std::string before =
      present == now.end() ? "none" : std::to_string(present->second.size()) + " bytes";
  const std::string after = r.bytes ? std::to_string(r.bytes->size()) + " bytes" : "removed";
  return name + ": " + before + " -> " + after + "\n";
}

// Under the lock: a restore cut short and a summary store cut short completed or undone,
// so that the files are read as they stay.
void settle(frontend::Disk& disk, const std::string& project) {
  frontend::FileTable table(disk);
  settle_project_files(table, project);
}

void write_restores(frontend::Disk& disk, const RestoreRequest& request, const JournalAuthor& author,
                    const std::vector<FileRestore>& restores) {
  ChangeJournal journal(disk, request.project, author);
  ProjectState replaced;
  std::vector<ProjectFile> removed;
  std::vector<frontend::FileChange> changes;
  for (const FileRestore& r : restores) {
    if (r.bytes)
      replaced[r.file] = *r.bytes;
    else
      removed.push_back(r.file);
    changes.push_back({project_file_name(r.file, request.project), r.bytes});
  }
  journal.record_files(JournalAction::kRestore, replaced, removed);
  frontend::commit_files(disk, restore_commit_journal(request.project), changes);
  disk.commit();
}

}  // namespace

frontend::Command restore_command(frontend::CommandFunction run) {
  return {
      "restore",
      "PROJECT --to SEQ [--dry-run]",
      "Brings a project's chart, facilities, observation and summary files back to what they were right "
      "after entry SEQ of its change journal, all at once or not at all, and journals the restore.",
      kOptions,
      run,
      "Each file that changes is one line: NAME: BEFORE -> AFTER (bytes, none or removed). The restore takes "
      "the project's lock (status 1 while another instance writes the project) and is itself an entry of "
      "the journal, so another restore can undo it. --dry-run writes nothing."};
}

int run_restore_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                        const JournalAuthor& author, std::ostream& out) {
  const RestoreRequest request = read_request(args);
  const std::unique_ptr<frontend::Disk> disk = files.current_directory();
  std::unique_ptr<frontend::Disk> read_only;
  frontend::Disk* reading = disk.get();
  if (request.dry_run) {
    read_only = std::make_unique<frontend::ReadOnlyDisk>(*disk);
    reading = read_only.get();
  }
  try {
    if (!request.dry_run) {
      disk->claim_project(request.project);
      settle(*disk, request.project);
    }
    const ProjectState now = read_project_files(*reading, request.project);
    const std::vector<FileRestore> restores =
        restores_to(entries_in_files(*reading, request.project), request.to, now);
    for (const FileRestore& r : restores) out << restore_line(request.project, r, now);
    if (restores.empty()) out << request.project << ": the files are as after entry " << request.to << "\n";
    if (!request.dry_run && !restores.empty()) write_restores(*disk, request, author, restores);
  } catch (const frontend::RunError& error) {
    throw CommandFailure(request.project + ": " + frontend::error_reason(error.code()));
  }
  return frontend::kExitSuccess;
}

}  // namespace mtm
