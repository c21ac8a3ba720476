#pragma once
// Facilities information file: main-menu choices 1 (sub-menu and entry) and 2 (review).

#include "mtm/session.h"

namespace mtm {

Next run_facilities_menu(MtmSession& session);
Next run_facilities_review(MtmSession& session);

}  // namespace mtm
