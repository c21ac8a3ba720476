#pragma once
// `statanal standard-time --total-minutes T --units U --allowance A
// [--allowance-basis normal|total] (--proportion P --rating R | --element NAME=COUNT@RATING...
// --observations N) [--format text|json]`: the standard time per unit from a work-sampling
// study, per activity and in total. An input the figures refuse is bad usage (one line,
// exit status 2).

#include "frontend/command_line/command_line.h"

namespace stats {

/// The command's line in statanal's table.
frontend::Command standard_time_command();

}  // namespace stats
