#pragma once
// The command line of mtmanal: its commands, one line each in the table.

#include "frontend/command_line/command_line.h"

namespace apps {

const frontend::CommandLineProgram& mtmanal_command_line();

}  // namespace apps
