#pragma once
// Observation and summary review and printout: main-menu choice 6. The review sub-menu
// shows (and, when asked, prints) either the observation sheet or the element analysis
// summary with its figures and grand total. Nothing is written to any file.

#include <array>

#include "mtm/session.h"

namespace mtm {

Next run_summary_review(MtmSession& session);

/// The error locations of the observation and summary review: the numbers the error trap shows.
enum class SummaryReviewLocation : int {
  kOpenForSheets = 7000,
  kReadSummaryCount = 7001,
  kAskSheet = 7002,
  kCheckSummaryCount = 7003,
  kReadObservation = 7010,
  kPrintObservation = 7011,
  kPrintSummaryHeading = 7020,
  kReadElement = 7021,
  kElementFigures = 7022,
  kPrintElement = 7023,
  kAddToGrandTotal = 7024,
  kPrintSummaryClosing = 7025,
};
inline constexpr auto kSummaryReviewLocations = [] {
  using enum SummaryReviewLocation;
  return std::array{kOpenForSheets,       kReadSummaryCount, kAskSheet,
                    kCheckSummaryCount,   kReadObservation,  kPrintObservation,
                    kPrintSummaryHeading, kReadElement,      kElementFigures,
                    kPrintElement,        kAddToGrandTotal,  kPrintSummaryClosing};
}();

}  // namespace mtm
