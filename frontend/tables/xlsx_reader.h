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

namespace frontend {

/// A workbook that cannot be read: not a zip archive, no workbook inside, no such sheet,
/// malformed XML or a cell that holds what its type cannot. what() is one line naming the
/// part or cell and the reason (the caller adds the file's name).
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

}  // namespace frontend
