#include "frontend/tables/xlsx_cells.h"

#include <algorithm>

namespace frontend {

std::string column_letters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

std::string XlsxCell::reference() const {
  return column_letters(column) + std::to_string(row);
}

std::string quoted_sheet_name(std::string_view name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
  });
  if (plain) return std::string(name);
  std::string quoted = "'";
  for (char ch : name) {
    if (ch == '\'') quoted += '\'';
    quoted += ch;
  }
  return quoted + "'";
}

}  // namespace frontend
