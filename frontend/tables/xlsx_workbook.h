#pragma once
// Tables as one xlsx workbook, one sheet per table, written with libxlsxwriter: texts as
// shared strings, numbers as numbers in their format (the value of their decimal form, as
// the CSV text writes it), the header row bold and frozen, each column as wide as its
// content, the footer after a blank row. Each sheet prints landscape, one page wide, the
// header row repeated on every page, and has an autofilter over the header and data rows;
// bar charts of a column go beside their tables (libxlsxwriter's charts).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/tables/table.h"

namespace frontend {

/// The document properties of a workbook.
struct WorkbookInfo {
  std::string title;
  std::string comments;
};

/// A bar chart on a table's sheet, right of its columns: one bar for each data row (not
/// the footer), its length the row's number in column `values`, labelled by column
/// `categories` (columns from 0).
struct WorkbookChart {
  std::string table;  ///< the name of the table, and of its sheet
  std::string title;
  size_t categories = 0;
  size_t values = 0;
  std::string value_axis;  ///< the name of the axis of the values
};

/// Writes the workbook file at `path` (replacing it), with `charts` on their tables' sheets
/// (a chart of a table that is not there, or has no data rows, is left out), the library's
/// scratch files in the folder `scratch` (the system's temporary folder when empty). A
/// failure throws std::runtime_error with the library's reason; the file may then be
/// incomplete.
void write_xlsx(const std::filesystem::path& path, const std::vector<Table>& tables, const WorkbookInfo& info,
                const std::vector<WorkbookChart>& charts = {}, const std::filesystem::path& scratch = {});

/// The width, in characters, a column is given for its header and cells (of the footer
/// only the numbers: its texts run on into the cells beside them).
double column_width(const Table& table, size_t column);

}  // namespace frontend
