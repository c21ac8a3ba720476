#pragma once
// CSV text as spreadsheets and editors write it: RFC 4180 records, UTF-8 with or without a
// byte order mark, lines ended by CR LF or LF, fields in double quotes (a doubled quote
// inside standing for one), commas or semicolons between fields. The separator is the one
// of the two that the header row (the first record read) holds more of outside quotes; with
// semicolons, numbers are written with a decimal comma. Every field knows where it stands.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// Where a field stands in the text, counted from 1 as an editor shows it: the line, and
/// the column in characters (the opening quote of a quoted field).
struct CsvPosition {
  long line = 1;
  long column = 1;
};

struct CsvField {
  std::string text;  ///< UTF-8, quotes taken off, as it stands otherwise (blanks included)
  CsvPosition position;
  bool quoted = false;
};

struct CsvRecord {
  std::vector<CsvField> fields;  ///< at least one
  long line = 1;                 ///< the line the record begins on

  /// Whether every field is empty (a blank line, or a spreadsheet's row of separators).
  bool is_blank() const;
};

struct CsvDocument {
  char separator = ',';            ///< ',' or ';'
  char decimal_mark = '.';         ///< '.' with commas between fields, ',' with semicolons
  std::vector<CsvRecord> records;  ///< the header row first; none for an empty text
};

/// Text that is not CSV; the first fault, with its position.
class CsvSyntaxError : public std::runtime_error {
 public:
  CsvSyntaxError(CsvPosition position, const std::string& reason);
  CsvPosition position() const { return position_; }
  const std::string& reason() const { return reason_; }

 private:
  CsvPosition position_;
  std::string reason_;
};

struct CsvReadOptions {
  /// Lines beginning with '#' where a record would begin are skipped (never inside quotes).
  bool comment_lines = false;
};

/// Reads a whole text. Throws CsvSyntaxError for bytes that are not UTF-8 (or a zero byte),
/// a quote inside an unquoted field, anything but a separator or a line end after a closing
/// quote, a quoted field that never closes, or a CR that is not followed by LF outside quotes.
CsvDocument read_csv(std::string_view text, const CsvReadOptions& options = {});

/// A decimal number as a spreadsheet writes it with `decimal_mark` ('.' or ','): blanks
/// around it, an optional sign, digits with at most one decimal mark (a digit on at least
/// one side), an optional exponent (e or E, optional sign, digits). No thousands separators,
/// no other decimal mark, nothing else. nullopt for anything else or a value out of range;
/// "-0" keeps its sign. The value is the nearest of its type.
std::optional<double> read_decimal(std::string_view text, char decimal_mark);
std::optional<float> read_decimal_single(std::string_view text, char decimal_mark);

}  // namespace frontend
