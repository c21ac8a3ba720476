#pragma once
// Observation sub-menu and observation data entry: main-menu choice 5. Entry 1 asks the
// header of the observation and its eight categories and writes the observation record
// once, at the end; entry 2 runs the element summarization.

#include "mtm/session.h"

namespace mtm {

Next run_observation_menu(MtmSession& session);

}  // namespace mtm
