#pragma once
// Facilities information file: main-menu choices 1 (sub-menu and entry) and 2 (review).
// The file is the project name followed by "G.DTA", one record of 141 bytes under file
// number 1: six blank-padded text fields.

#include <array>
#include <string>

#include "frontend/files/files.h"
#include "mtm/session.h"

namespace mtm {

inline constexpr int kFacilitiesRecordLength = 141;
inline constexpr int kFacilitiesFileNumber = 1;

/// The six fields in record order: city and state, facility name, street address, date,
/// planner's name, planner's telephone number.
using FacilitiesFields = std::array<std::string, 6>;

/// The facilities file of a project: the project name followed by "G.DTA".
std::string facilities_file_name(const std::string& project);

/// The record of the six fields, each cut or padded with blanks to its width.
frontend::Record encode_facilities(const FacilitiesFields& fields);
/// The six fields of a record, each with its full width (trailing blanks or zero bytes).
FacilitiesFields decode_facilities(const frontend::Record& record);

/// Choice 1: the sub-menu, then the entry form (or the review for 2).
Next run_facilities_menu(MtmSession& session);
/// Choice 2 and the end of the entry form: shows the stored record.
Next run_facilities_review(MtmSession& session);

}  // namespace mtm
