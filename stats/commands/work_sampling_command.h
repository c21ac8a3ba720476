#pragma once
// The work-sampling commands of statanal: "observations" (how many observations a study
// needs, or the accuracy a number of them reaches) and "schedule" (random observation
// times). Their arguments are read by the command line's parser; an input the figures
// refuse is bad usage (one line "statanal COMMAND: what is wrong", exit status 2).

#include <string>

#include "frontend/command_line/command_line.h"

namespace stats {

/// The lines of statanal's table of commands.
frontend::Command observations_command();
frontend::Command schedule_command();

/// The value of the option `name` as a finite number. Throws std::invalid_argument naming
/// the option when it is not one.
double parse_number(const std::string& text, const std::string& name);

/// The value of the option `name` as a number, or as a percentage when it ends in "%" (5%
/// is 0.05). Throws std::invalid_argument naming the option when it is neither.
double parse_share(const std::string& text, const std::string& name);

}  // namespace stats
