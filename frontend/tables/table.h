#pragma once
// A table to hand to a spreadsheet: a name, a header row, the data rows and, below them
// after one blank row, footer rows (totals, notes) that a column's sum must not count. A
// cell is empty, a UTF-8 text, or a number that carries both its decimal form and the
// value that decimal reads as (so that a workbook and a CSV file agree cell for cell), and
// the number format a workbook shows it with.

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct TableCell {
  enum class Kind { kEmpty, kText, kNumber };
  Kind kind = Kind::kEmpty;
  std::string text;    ///< the text, or the number's decimal form
  double number = 0;   ///< the number's value: the double nearest to its decimal form
  std::string format;  ///< a workbook number format such as "0.0"; empty: general
};

using TableRow = std::vector<TableCell>;

/// The shortest decimal that reads back as `value` (15.6 for the single 15.6f).
std::string shortest_decimal(float value);
std::string shortest_decimal(double value);

TableCell text_cell(std::string_view utf8);
/// A stored single: its shortest decimal that reads back as that single, and the double
/// nearest to that decimal (15.6, not the single's binary value 15.6000003814697...).
TableCell single_cell(float value, std::string_view format = "");
/// A figure computed in double or extended precision, to the 15 significant digits a
/// double holds for certain (0.0033, not 0.0032999999999999995).
TableCell computed_cell(double value, std::string_view format = "");
TableCell integer_cell(long value);

struct Table {
  std::string name;  ///< the sheet name, at most 31 characters
  std::vector<std::string> header;
  std::vector<TableRow> rows = {};    ///< the data, each row a record
  std::vector<TableRow> footer = {};  ///< after one blank row below the data; none: no blank row
};

/// The rows as written, in order: the data, then (when there is a footer) an empty row and
/// the footer rows.
std::vector<TableRow> written_rows(const Table& table);

}  // namespace frontend
