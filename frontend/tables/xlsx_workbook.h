#pragma once
// Tables as one xlsx workbook, one sheet per table, written with libxlsxwriter: texts as
// shared strings, numbers as numbers in their format (the value of their decimal form, as
// the CSV text writes it), the header row bold and frozen, each column as wide as its
// content, the footer after a blank row. Each sheet prints landscape, one page wide, the
// header row repeated on every page, and has an autofilter over the header and data rows.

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

/// Writes the workbook file at `path` (replacing it), the library's scratch files in the
/// folder `scratch` (the system's temporary folder when empty). A failure throws
/// std::runtime_error with the library's reason; the file may then be incomplete.
void write_xlsx(const std::filesystem::path& path, const std::vector<Table>& tables, const WorkbookInfo& info,
                const std::filesystem::path& scratch = {});

/// The width, in characters, a column is given for its header and cells (of the footer
/// only the numbers: its texts run on into the cells beside them).
double column_width(const Table& table, size_t column);

}  // namespace frontend
