#include "apps/mtmanal_commands.h"

#include <string>

#include "apps/posix_card_system.h"
#include "frontend/command_line/pixel_modes.h"
#include "frontend/command_line/version.h"
#include "frontend/pages/print_pdf_command.h"
#include "frontend/platform/posix_command_files.h"
#include "frontend/platform/process_identity.h"
#include "frontend/platform/system_paper.h"
#include "frontend/platform/whole_file.h"
#include "mtm/commands/check_command.h"
#include "mtm/commands/export_command.h"
#include "mtm/commands/history_command.h"
#include "mtm/commands/import_command.h"
#include "mtm/commands/report_command.h"
#include "mtm/commands/restore_command.h"

namespace apps {

namespace {

// The commands on the real file system: the current directory, after -C DIR.
int report_on_disk(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  frontend::PosixCommandFiles files;
  return mtm::run_report_command(args, files, err, frontend::read_system_paper());
}

int print_pdf_on_disk(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  frontend::PosixCommandFiles files;
  return frontend::run_print_pdf_command("mtmanal", args, files, frontend::read_system_paper());
}

int export_on_disk(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
  frontend::PosixCommandFiles files;
  return mtm::run_export_command(args, files, PosixCardSystem{});
}

int check_on_disk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  frontend::PosixCommandFiles files;
  return mtm::run_check_command(args, files, PosixCardSystem{}, out, err);
}

// An input larger than this is no chart of 998 lines.
constexpr std::uintmax_t kMaxImportBytes = 64 << 20;

std::optional<std::string> read_import_input(const std::string& path) {
  try {
    return frontend::read_whole_file(path, kMaxImportBytes);
  } catch (const frontend::FileReadError& e) {
    if (e.kind() == frontend::FileReadError::kTooLarge) throw std::runtime_error("larger than 64 MiB");
    throw;
  }
}

int import_on_disk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  frontend::PosixCommandFiles files;
  const PosixCardSystem cards;
  const mtm::ImportSystem system{
      cards,
      read_import_input,
      {frontend::login_name(), frontend::host_name(), "mtmanal", std::string(frontend::kPackageVersion)}};
  return mtm::run_import_command(args, files, system, out, err);
}

int history_on_disk(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  frontend::PosixCommandFiles files;
  return mtm::run_history_command(args, files, out);
}

int restore_on_disk(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  frontend::PosixCommandFiles files;
  const mtm::JournalAuthor author{frontend::login_name(), frontend::host_name(), "mtmanal",
                                  std::string(frontend::kPackageVersion)};
  return mtm::run_restore_command(args, files, author, out);
}

}  // namespace

const frontend::CommandLineProgram& mtmanal_command_line() {
  static const frontend::Command commands[] = {
      mtm::export_command(export_on_disk),
      mtm::report_command(report_on_disk),
      mtm::check_command(check_on_disk),
      mtm::import_command(import_on_disk),
      mtm::history_command(history_on_disk),
      mtm::restore_command(restore_on_disk),
      frontend::print_pdf_command(print_pdf_on_disk),
  };
  static const std::string interactive =
      frontend::interactive_start_text("mtmanal", ", --card FILE or --card-lookup") +
      " With --card FILE (or --card-lookup: the card check finds), an empty answer at a chart line's TMU "
      "prompt takes the card's TMU for that hand's "
      "motion symbol; a card with faults refuses the start (status 3).";
  static const frontend::CommandLineProgram program{
      "mtmanal",
      frontend::kPackageName,
      frontend::kPackageVersion,
      "MTM element analysis: charts and their review, observation and summary sheets.",
      interactive,
      commands};
  return program;
}

}  // namespace apps
