#pragma once
// `statanal pchart FILE.csv [-o FILE.pdf|FILE.svg|FILE.png] [--sigma K] [--revise]
// [--format text|json]`: the p-chart of a work-sampling study's days, as text or JSON on
// standard output and, with -o, as a picture written whole. Bad usage is exit status 2; a
// file that cannot be read, a row that cannot be charted (one line naming it) or an output
// that cannot be written is exit status 1.

#include <ostream>
#include <string>
#include <vector>

#include "frontend/command_line/command_line.h"
#include "frontend/pages/command_files.h"

namespace stats {

/// `args` are the arguments after the command's name. Returns kExitSuccess; throws
/// UsageError, CommandFailure or CommandFileError.
int run_pchart_command(const std::vector<std::string>& args, frontend::CommandFiles& files,
                       std::ostream& out);

/// The command's line in statanal's table, running on the files `run` hands over.
frontend::Command pchart_command(frontend::CommandFunction run);

/// The line with the files of type `Files` (a frontend::CommandFiles made for each run).
template <typename Files>
frontend::Command pchart_command() {
  return pchart_command([](const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    Files files;
    return run_pchart_command(args, files, out);
  });
}

}  // namespace stats
