#pragma once
// A chart coming in from a spreadsheet: a grid of cells (a CSV file's fields, a workbook
// sheet's cells) checked and turned into the header and the lines that chart entry would
// store for the same typed values, or else every problem found, each at its cell.
//
// The chart grid's first row that holds anything names the columns: Left description, Left
// frequency, Left motion, Left TMU, Right TMU, Right motion, Right frequency, Right
// description, matched without regard to case or blanks; any other column (the computed
// Record, Element, Line TMU, Limiting hand) is ignored. Each later row is a chart line, but
// for rows whose eight chart cells are all empty. Texts are taken as they stand (trailing
// blanks aside, which the field's fill gives back); a number cell in a text column is its
// shortest decimal. An empty frequency is 0; an empty TMU is 0 beside an empty motion and
// the data card's value for the motion otherwise. The header grid, when there is one, holds
// field, value rows (a first row "Field, Value" is a title); fields not given are blank.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/xlsx_reader.h"
#include "mtm/chart_file.h"

namespace mtm {

/// The most lines a chart holds: records 2 to 999.
inline constexpr long kMaxChartLines = kMaxChartRecords - 1;

struct ImportCell {
  enum class Kind { kEmpty, kText, kNumber, kBoolean, kError };
  int column = 1;  ///< from 1
  Kind kind = Kind::kEmpty;
  std::string text;   ///< a UTF-8 text, or an error value such as "#N/A"
  double number = 0;  ///< a number; a boolean as 0 or 1
};

struct ImportRow {
  long number = 1;                ///< as a spreadsheet shows it
  std::vector<ImportCell> cells;  ///< by column, each column at most once

  /// The cell in `column`, or nullptr where the row has none.
  const ImportCell* find(int column) const;
};

struct ImportGrid {
  std::vector<ImportRow> rows;  ///< by number
  /// How messages name a cell's place ("FILE:ROW:COLUMN", "FILE: Chart!G14").
  std::function<std::string(long row, int column)> place;
  /// Numbers in texts are written with a decimal comma (CSV with semicolons).
  bool decimal_comma = false;
  /// Texts may carry the formula guard of the CSV export (frontend::formula_unguarded).
  bool formula_guarded = false;
};

/// A CSV file's records (the header row first, record k being row k) as a grid of texts
/// whose places are "FILE:ROW:COLUMN".
ImportGrid csv_grid(const std::string& file, const std::vector<std::vector<std::string>>& records,
                    bool decimal_comma);
/// A workbook's sheet as a grid whose places are "FILE: Sheet!G14".
ImportGrid sheet_grid(const std::string& file, const frontend::XlsxSheet& sheet);

/// The TMU for a frequency of 1 of a motion code from the data card; nullopt when the card
/// has no such code. An empty function: no card.
using TmuLookup = std::function<std::optional<float>(std::string_view code)>;

struct ImportProblem {
  std::string place;
  std::string message;

  /// "PLACE: message".
  std::string line() const { return place + ": " + message; }
};

struct ImportedChart {
  ChartHeader header;                   ///< texts in the PC character set
  std::vector<ChartLine> lines;         ///< records 2 on, texts in the PC character set
  std::vector<ImportProblem> problems;  ///< in the order of the cells; empty: the chart is valid

  bool valid() const { return problems.empty(); }
};

/// Checks the chart grid (and the header grid, when given) and builds the chart; with any
/// problem the chart's values are not to be used.
ImportedChart import_chart(const ImportGrid& chart, const ImportGrid* header, const TmuLookup& card);

/// A decimal number as a spreadsheet writes it (blanks around it, a sign, digits with one
/// decimal mark, an exponent), rounded once from the decimal to single precision as a
/// typed answer is. nullopt for anything else and for a value beyond the single range.
std::optional<float> decimal_single(std::string_view text, bool decimal_comma);

/// UTF-8 text in the PC character set; nullopt when it is not UTF-8 or holds a character
/// the set has not, those characters (each once) then in `missing`.
std::optional<std::string> pc_text(std::string_view utf8, std::u32string* missing = nullptr);

}  // namespace mtm
