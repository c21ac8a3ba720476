#pragma once
// Element analysis chart entry: main-menu choice 3.

#include "mtm/session.h"

namespace mtm {

Next run_chart_entry(MtmSession& session);

}  // namespace mtm
