#pragma once
// The cells of a sheet as a workbook holds them: each with its place (row, column, the
// reference a spreadsheet shows) and its value. Plain values, so that the code that reads
// a workbook (a plugin) and the code that uses its sheets share them.

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct XlsxCell {
  enum class Kind { kEmpty, kText, kNumber, kBoolean, kError };
  long row = 1;    ///< from 1, as the sheet shows it
  int column = 1;  ///< from 1 (A)
  Kind kind = Kind::kEmpty;
  std::string text;   ///< a text (UTF-8), or an error value such as "#N/A"
  double number = 0;  ///< a number; a boolean as 0 or 1

  /// The cell's reference, such as "G14".
  std::string reference() const;
};

struct XlsxSheet {
  std::string name;
  std::vector<XlsxCell> cells;  ///< by row, then column; each place at most once
};

/// The column letters of a column number from 1 ("A", "Z", "AA", ... "XFD").
std::string column_letters(int column);

/// A sheet's name as it stands before "!" in a reference: quoted when it holds anything
/// but letters, digits and underscores ('My sheet'!A1), its quotes doubled.
std::string quoted_sheet_name(std::string_view name);

}  // namespace frontend
