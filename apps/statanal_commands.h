#pragma once
// The command line of statanal: its commands, one line each in the table.

#include "frontend/command_line/command_line.h"

namespace apps {

const frontend::CommandLineProgram& statanal_command_line();

}  // namespace apps
