#pragma once
// Facilities information file: main-menu choices 1 (sub-menu and entry) and 2 (review).
// The file is the project name followed by "G.DTA", one record of 141 bytes under file
// number 1: six blank-padded text fields.

#include <array>
#include <string>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "mtm/session.h"

namespace mtm {

inline constexpr int kFacilitiesRecordLength = 141;
inline constexpr int kFacilitiesFileNumber = 1;

/// The six fields in record order: city and state, facility name, street address, date,
/// planner's name, planner's telephone number.
using FacilitiesFields = std::array<std::string, 6>;

/// The facilities file of a project: the project name followed by "G.DTA".
std::string facilities_file_name(const std::string& project);

/// Opens the facilities file under its file number (as the program opens it: created when
/// missing, where the disk allows) and reads the six fields of record 1. The file stays open.
FacilitiesFields read_facilities(frontend::FileTable& files, const std::string& project);

/// The record of the six fields, each cut or padded with blanks to its width.
frontend::Record encode_facilities(const FacilitiesFields& fields);
/// The six fields of a record, each with its full width (trailing blanks or zero bytes).
FacilitiesFields decode_facilities(const frontend::Record& record);

/// The facilities page of the command-line reports (the interactive program prints none):
/// an empty line and the title in the manner of the chart printout, then each label and
/// field on the line and at the columns where the review screen shows them.
void print_facilities_page(frontend::Printer& printer, const std::string& project,
                           const FacilitiesFields& fields);

/// Choice 1: the sub-menu, then the entry form (or the review for 2).
Next run_facilities_menu(MtmSession& session);
/// Choice 2 and the end of the entry form: shows the stored record.
Next run_facilities_review(MtmSession& session);

/// The error locations of the facilities information: the numbers the error trap shows.
#define DESK_FACILITIES_LOCATIONS(X) \
  X(kShowFacilitiesMenu, 1000)       \
  X(kReadFacilitiesChoice, 1010)     \
  X(kOpenFacilitiesFile, 1100)       \
  X(kShowEntryHeading, 1110)         \
  X(kAskCityState, 1120)             \
  X(kAskFacility, 1121)              \
  X(kAskAddress, 1122)               \
  X(kAskDate, 1123)                  \
  X(kAskPlanner, 1124)               \
  X(kAskTelephone, 1125)             \
  X(kWriteFacilities, 1130)          \
  X(kCloseAfterEntry, 1140)          \
  X(kShowReviewHeading, 1200)        \
  X(kOpenForReview, 1210)            \
  X(kReadFacilities, 1220)           \
  X(kPauseAfterReview, 1230)
DESK_LOCATIONS(FacilitiesLocation, kFacilitiesLocations, DESK_FACILITIES_LOCATIONS)

}  // namespace mtm
