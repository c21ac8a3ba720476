#pragma once
// A table as CSV text after RFC 4180: the header row first, fields separated by commas,
// records ended by CR LF; a field holding a comma, a double quote, CR or LF is enclosed in
// double quotes with its quotes doubled. Texts stay UTF-8; numbers are their decimal form.

#include <string>

#include "frontend/tables/table.h"

namespace frontend {

std::string csv_text(const Table& table);

/// One field as it stands in a record, quoted when it must be.
std::string csv_field(const std::string& text);

}  // namespace frontend
