#pragma once
// The work-sampling subcommands of statanal: "observations" (how many observations a study
// needs, or the accuracy a number of them reaches) and "schedule" (random observation
// times). Each takes the arguments after the subcommand's name, as "--option value" or
// "--option=value", and returns the exit status: 0 when done (--help prints the usage to
// `out`), 2 on bad input after one line "statanal <subcommand>: <what is wrong>" on `err`.

#include <ostream>
#include <string>
#include <vector>

namespace stats {

int run_observations_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int run_schedule_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace stats
