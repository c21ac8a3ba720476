#pragma once
// The sheets of an xlsx workbook read by name (libzip for the package, expat for its XML):
// each cell with its place and its value, texts from the shared strings or inline, numbers
// as the doubles the file holds, booleans, error values and formula results as stored.
// Only the parts a sheet needs are read; every part is limited in size, and XML with a
// document type declaration is refused, so a hostile file cannot make the reader expand
// entities or a small archive into gigabytes.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/xlsx_cells.h"

namespace frontend {

/// A workbook that cannot be read: not a zip archive, no workbook inside, no such sheet,
/// malformed XML or a cell that holds what its type cannot. what() is one line naming the
/// part or cell and the reason (the caller adds the file's name).
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XlsxReader {
 public:
  /// Opens the workbook held in `bytes` and reads its list of sheets and shared strings.
  /// Throws XlsxError.
  explicit XlsxReader(std::string bytes);
  ~XlsxReader();
  XlsxReader(XlsxReader&&) noexcept;
  XlsxReader& operator=(XlsxReader&&) noexcept;

  /// The sheet names in the workbook's order.
  const std::vector<std::string>& sheet_names() const;
  /// Whether a sheet of this name exists (compared without regard to ASCII case, as
  /// spreadsheets compare sheet names).
  bool has_sheet(std::string_view name) const;
  /// The cells of the sheet of this name. Throws XlsxError for no such sheet or a sheet
  /// that cannot be read.
  XlsxSheet sheet(std::string_view name) const;

 private:
  struct Package;
  std::unique_ptr<Package> package_;
};

/// A whole workbook: its sheets in the workbook's order.
struct XlsxWorkbookSheets {
  std::vector<XlsxSheet> sheets;
};

/// Every sheet of the workbook held in `bytes` (what the plugin hands the commands).
/// Throws XlsxError.
XlsxWorkbookSheets read_xlsx_sheets(std::string bytes);

}  // namespace frontend
