#pragma once
// A line of a review sheet, written the same way to the screen and to the printer.

#include <string>
#include <vector>

#include "frontend/console/console.h"
#include "frontend/files/printer.h"

namespace frontend {

/// The items of one sheet line, each written on its own so that the wrap rule of the
/// screen or of the paper acts per item.
using SheetLine = std::vector<std::string>;

/// What a paper line does with NUL bytes (the contents of fields never filled).
enum class NulBytes { kSent, kAsBlanks };

/// Shows the items at the cursor; the line is not ended.
void show_items(Console& console, const SheetLine& line);
/// Shows the items and ends the line.
void show_sheet_line(Console& console, const SheetLine& line);
/// Prints the items and ends the paper line.
void print_sheet_line(Printer& printer, const SheetLine& line, NulBytes nul_bytes = NulBytes::kSent);

}  // namespace frontend
