#pragma once
// Observation sub-menu and observation data entry: main-menu choice 5.

#include "mtm/session.h"

namespace mtm {

Next run_observation_menu(MtmSession& session);

}  // namespace mtm
