#include "frontend/dialogues/sheet_line.h"

#include <algorithm>

namespace frontend {

void show_items(Console& console, const SheetLine& line) {
  for (const std::string& item : line) console.show(item);
}

void show_sheet_line(Console& console, const SheetLine& line) {
  show_items(console, line);
  console.end_line();
}

void print_sheet_line(Printer& printer, const SheetLine& line, NulBytes nul_bytes) {
  for (std::string item : line) {
    if (nul_bytes == NulBytes::kAsBlanks) std::replace(item.begin(), item.end(), '\0', ' ');
    printer.print(item);
  }
  printer.end_line();
}

}  // namespace frontend
