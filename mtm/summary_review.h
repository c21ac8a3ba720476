#pragma once
// Observation and summary review and printout: main-menu choice 6. The review sub-menu
// shows (and, when asked, prints) either the observation sheet or the element analysis
// summary with its figures and grand total. Nothing is written to any file.

#include <array>

#include "frontend/console/errors.h"
#include "mtm/session.h"

namespace mtm {

Next run_summary_review(MtmSession& session);

/// The error locations of the observation and summary review: the numbers the error trap shows.
#define DESK_SUMMARY_REVIEW_LOCATIONS(X) \
  X(kOpenForSheets, 7000)                \
  X(kReadSummaryCount, 7001)             \
  X(kAskSheet, 7002)                     \
  X(kCheckSummaryCount, 7003)            \
  X(kReadObservation, 7010)              \
  X(kPrintObservation, 7011)             \
  X(kPrintSummaryHeading, 7020)          \
  X(kReadElement, 7021)                  \
  X(kElementFigures, 7022)               \
  X(kPrintElement, 7023)                 \
  X(kAddToGrandTotal, 7024)              \
  X(kPrintSummaryClosing, 7025)
DESK_LOCATIONS(SummaryReviewLocation, kSummaryReviewLocations, DESK_SUMMARY_REVIEW_LOCATIONS)

}  // namespace mtm
