#pragma once
// The work-sampling commands of statanal: "observations" (how many observations a study
// needs, or the accuracy a number of them reaches) and "schedule" (random observation
// times). Their arguments are read by the command line's parser; an input the figures
// refuse is bad usage (one line "statanal COMMAND: what is wrong", exit status 2).

#include "frontend/command_line/command_line.h"

namespace stats {

/// The lines of statanal's table of commands.
frontend::Command observations_command();
frontend::Command schedule_command();

}  // namespace stats
