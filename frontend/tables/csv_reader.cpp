#include "frontend/tables/csv_reader.h"

#include <charconv>
#include <cstdint>

namespace frontend {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at text[i], or 0 when it is not a well-formed one
// (overlong forms, surrogates and values above U+10FFFF included).
size_t utf8_sequence_length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead == 0 ? 0 : 1;
  size_t length = 0;
  uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!is_continuation(byte(k))) return 0;
    value = (value << 6) | (byte(k) & 0x3Fu);
  }
  if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
      (length == 4 && (value < 0x10000 || value > 0x10FFFF))) {
    return 0;
  }
  return length;
}

// A pass over the text, one byte at a time, that knows the line and character column of
// the next byte.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool at_end() const { return i_ >= text_.size(); }
  char peek(size_t ahead = 0) const { return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0'; }
  CsvPosition here() const { return position_; }
  size_t offset() const { return i_; }

  char take() {
    const char c = text_[i_++];
    if (c == '\n') {
      ++position_.line;
      position_.column = 1;
    } else if (!is_continuation(static_cast<unsigned char>(c))) {
      ++position_.column;
    }
    return c;
  }
  /// Whether the next bytes end a line: LF, or CR LF.
  bool at_line_end() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }
  void take_line_end() {
    if (peek() == '\r') take();
    take();
  }

 private:
  std::string_view text_;
  size_t i_ = 0;
  CsvPosition position_;
};

void check_utf8(std::string_view text) {
  Cursor cursor(text);
  while (!cursor.at_end()) {
    const size_t length = utf8_sequence_length(text, cursor.offset());
    if (length == 0) {
      throw CsvSyntaxError(cursor.here(), cursor.peek() == '\0' ? "a zero byte" : "bytes that are not UTF-8");
    }
    for (size_t k = 0; k < length; ++k) cursor.take();
  }
}

bool at_comment(const Cursor& cursor, const CsvReadOptions& options) {
  return options.comment_lines && cursor.peek() == '#';
}

void skip_line(Cursor& cursor) {
  while (!cursor.at_end() && cursor.take() != '\n') {
  }
}

// The separator the header row holds more of outside quotes (a comma on a tie).
char detect_separator(Cursor cursor) {
  long commas = 0;
  long semicolons = 0;
  bool quoted = false;
  while (!cursor.at_end() && (quoted || !cursor.at_line_end())) {
    const char c = cursor.take();
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',') ++commas;
    if (!quoted && c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

void read_quoted(Cursor& cursor, CsvField& field) {
  cursor.take();
  for (;;) {
    if (cursor.at_end()) throw CsvSyntaxError(field.position, "a quoted field that never closes");
    const char c = cursor.take();
    if (c != '"') {
      field.text += c;
    } else if (cursor.peek() == '"') {
      field.text += cursor.take();
    } else {
      return;
    }
  }
}

void read_unquoted(Cursor& cursor, CsvField& field, char separator) {
  while (!cursor.at_end() && cursor.peek() != separator && cursor.peek() != '\n' && cursor.peek() != '\r') {
    if (cursor.peek() == '"') {
      throw CsvSyntaxError(cursor.here(), "a double quote inside a field that does not begin with one");
    }
    field.text += cursor.take();
  }
}

// One field; the cursor is left on the separator or line end after it.
CsvField read_field(Cursor& cursor, char separator) {
  CsvField field;
  field.position = cursor.here();
  field.quoted = cursor.peek() == '"';
  if (field.quoted) {
    read_quoted(cursor, field);
  } else {
    read_unquoted(cursor, field, separator);
  }
  if (cursor.at_end() || cursor.peek() == separator || cursor.at_line_end()) return field;
  if (cursor.peek() == '\r')
    throw CsvSyntaxError(cursor.here(), "a carriage return not followed by a line feed");
  throw CsvSyntaxError(cursor.here(), "text after the closing quote of a field");
}

CsvRecord read_record(Cursor& cursor, char separator) {
  CsvRecord record;
  record.line = cursor.here().line;
  for (;;) {
    record.fields.push_back(read_field(cursor, separator));
    if (cursor.at_end()) return record;
    if (cursor.peek() != separator) {
      cursor.take_line_end();
      return record;
    }
    cursor.take();
  }
}

// Digits from text[i]; returns them and moves i past them.
std::string_view digits_at(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return text.substr(start, i - start);
}

// The number in the form from_chars reads ("-12.5e3"), or nullopt when it is not one.
std::optional<std::string> plain_decimal(std::string_view text, char decimal_mark) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  std::string plain;
  size_t i = 0;
  if (text[i] == '-' || text[i] == '+') {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  const std::string_view whole = digits_at(text, i);
  std::string_view fraction;
  if (i < text.size() && text[i] == decimal_mark) fraction = digits_at(text, ++i);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  plain.append(whole.empty() ? "0" : whole);
  if (!fraction.empty()) plain.append(".").append(fraction);
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    if (++i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    const std::string_view exponent = digits_at(text, i);
    if (exponent.empty()) return std::nullopt;
    plain.append(exponent);
  }
  if (i != text.size()) return std::nullopt;
  return plain;
}

template <class T>
std::optional<T> read_number(std::string_view text, char decimal_mark) {
  const std::optional<std::string> plain = plain_decimal(text, decimal_mark);
  if (!plain) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
  if (error != std::errc() || end != plain->data() + plain->size()) return std::nullopt;
  return value;
}

}  // namespace

bool CsvRecord::is_blank() const {
  for (const CsvField& field : fields) {
    if (!field.text.empty()) return false;
  }
  return true;
}

CsvSyntaxError::CsvSyntaxError(CsvPosition position, const std::string& reason)
    : std::runtime_error(std::to_string(position.line) + ":" + std::to_string(position.column) + ": " +
                         reason),
      position_(position),
      reason_(reason) {}

CsvDocument read_csv(std::string_view text, const CsvReadOptions& options) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  check_utf8(text);
  Cursor cursor(text);
  CsvDocument document;
  bool header_seen = false;
  while (!cursor.at_end()) {
    if (at_comment(cursor, options)) {
      skip_line(cursor);
      continue;
    }
    if (!header_seen) {
      document.separator = detect_separator(cursor);
      document.decimal_mark = document.separator == ';' ? ',' : '.';
      header_seen = true;
    }
    document.records.push_back(read_record(cursor, document.separator));
  }
  return document;
}

std::optional<double> read_decimal(std::string_view text, char decimal_mark) {
  return read_number<double>(text, decimal_mark);
}

std::optional<float> read_decimal_single(std::string_view text, char decimal_mark) {
  return read_number<float>(text, decimal_mark);
}

}  // namespace frontend
