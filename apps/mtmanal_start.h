#pragma once
// mtmanal's interactive start with a data card: `--card FILE` uses that card, `--card-lookup`
// the card found as `mtmanal check` finds it ($MTMSTAT_CARD, else the user's card.csv). An
// empty answer at a chart line's TMU prompt then takes the card's TMU for the hand's symbol.
// Without either option the interactive program starts as always.

#include <ostream>

#include "frontend/platform/program_start.h"
#include "mtm/motion_card.h"

namespace apps {

/// The start options: --card FILE and --card-lookup (beside --graphics).
inline constexpr frontend::StartOption kMtmanalStartOptions[] = {{"card", true}, {"card-lookup", false}};

/// The run for the start options given (the last --card wins). A card asked for and missing,
/// unreadable or with faults: each fault a line "mtmanal: FILE:LINE:COLUMN: message" on
/// `err` and status 3; an empty --card name, or --card-lookup with no card to be found:
/// one line and status 2 resp. 3.
frontend::PreparedRun prepare_mtmanal_run(const frontend::StartArguments& options,
                                          const mtm::CardSystem& system, std::ostream& err);

}  // namespace apps
