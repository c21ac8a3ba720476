#pragma once
// A table to hand to a spreadsheet: a name, a header row and rows of cells. A cell is
// empty, a UTF-8 text, or a number that carries both its value and its text form (the
// shortest decimal that reads back as the value) and the number format a workbook shows
// it with.

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct TableCell {
  enum class Kind { kEmpty, kText, kNumber };
  Kind kind = Kind::kEmpty;
  std::string text;    ///< the text, or the number's decimal form
  double number = 0;   ///< the number's value
  std::string format;  ///< a workbook number format such as "0.0"; empty: general
};

TableCell text_cell(std::string_view utf8);
/// A single-precision value, its decimal form the shortest that reads back as that single.
TableCell single_cell(float value, std::string_view format = "");
/// A double-precision value, its decimal form the shortest that reads back as that double.
TableCell double_cell(double value, std::string_view format = "");
TableCell integer_cell(long value);

struct Table {
  std::string name;  ///< the sheet name, at most 31 characters
  std::vector<std::string> header;
  std::vector<std::vector<TableCell>> rows;
};

}  // namespace frontend
