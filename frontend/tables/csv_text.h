#pragma once
// A table as CSV text after RFC 4180: the header row first, fields separated by commas,
// records ended by CR LF; a field holding a comma, a double quote, CR or LF is enclosed in
// double quotes with its quotes doubled. Texts stay UTF-8; numbers are their decimal form.
// A text a spreadsheet would take for a formula is guarded by a leading apostrophe.

#include <string>

#include "frontend/tables/table.h"

namespace frontend {

std::string csv_text(const Table& table);

/// One field as it stands in a record, quoted when it must be.
std::string csv_field(const std::string& text);

/// A text cell as a spreadsheet must not run it: one that begins with =, +, -, @, a tab or
/// a CR gets a leading apostrophe, and so does one that already begins with apostrophes
/// before such a character (so that the guard can be taken off again unambiguously).
/// Numbers are not texts and are never guarded.
std::string formula_guarded(const std::string& text);
/// The inverse of formula_guarded, for reading such a file back: unguarded(guarded(t)) == t
/// for every text t.
std::string formula_unguarded(const std::string& field);

}  // namespace frontend
