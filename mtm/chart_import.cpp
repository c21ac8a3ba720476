#include "mtm/chart_import.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "frontend/console/arith.h"
#include "frontend/console/cp437.h"
#include "frontend/tables/csv_text.h"
#include "frontend/tables/table.h"

namespace mtm {

namespace {

using Kind = ImportCell::Kind;

constexpr size_t kDescriptionWidth = 22;
constexpr size_t kMotionWidth = 7;

// ---- texts ----

// Decodes one UTF-8 sequence at `i` (advanced past it); nullopt for bytes that are not
// UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> next_code_point(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = lead < 0x80                   ? 1
                  : lead >= 0xC2 && lead < 0xE0 ? 2
                  : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4
                                                : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  i += length;
  return code;
}

// The PC character of each code point the set holds (a blank is byte 32, not byte 0).
const std::map<char32_t, char>& pc_characters() {
  static const std::map<char32_t, char> characters = [] {
    std::map<char32_t, char> out;
    for (int byte = 255; byte >= 1; --byte) {
      out[frontend::cp437_to_unicode(static_cast<uint8_t>(byte))] = static_cast<char>(byte);
    }
    return out;
  }();
  return characters;
}

std::string code_point_name(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  const bool shown = code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0);
  return shown ? "'" + frontend::utf8_of(std::u32string(1, code)) + "' (" + name + ")" : name;
}

std::string trimmed(std::string_view text, std::string_view blanks = " \t") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// A header text as it is matched: no blanks, ASCII letters in lower case.
std::string match_key(std::string_view text) {
  std::string key;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    key += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return key;
}

bool is_empty(const ImportCell* cell) {
  return cell == nullptr || cell->kind == Kind::kEmpty || (cell->kind == Kind::kText && cell->text.empty());
}

// ---- checking cells ----

class Checker {
 public:
  Checker(const ImportGrid& grid, std::vector<ImportProblem>& problems) : grid_(grid), problems_(problems) {}

  void problem(long row, int column, std::string message) const {
    problems_.push_back({grid_.place(row, column), std::move(message)});
  }

  // A cell as a text in the PC character set of at most `width` characters; nullopt
  // (with the problem noted) otherwise. `utf8` receives the text as it came.
  std::optional<std::string> text(const ImportRow& row, int column, std::string_view what, size_t width,
                                  std::string* utf8 = nullptr) const {
    const ImportCell* cell = row.find(column);
    std::string value;
    if (cell != nullptr) {
      switch (cell->kind) {
        case Kind::kEmpty: break;
        case Kind::kText:
          value = grid_.formula_guarded ? frontend::formula_unguarded(cell->text) : cell->text;
          break;
        case Kind::kNumber: value = frontend::shortest_decimal(cell->number); break;
        case Kind::kBoolean: value = cell->number != 0 ? "TRUE" : "FALSE"; break;
        case Kind::kError:
          problem(row.number, column, std::string(what) + ": the cell holds the error value " + cell->text);
          return std::nullopt;
      }
    }
    value = value.substr(0, value.find_last_not_of(' ') + 1);  // the field's fill gives them back
    if (utf8 != nullptr) *utf8 = value;
    std::u32string missing;
    std::optional<std::string> stored = pc_text(value, &missing);
    if (!stored && missing.empty()) {
      problem(row.number, column, std::string(what) + ": not UTF-8 text");
      return std::nullopt;
    }
    if (!stored) {
      std::string names;
      for (char32_t code : missing) names += (names.empty() ? "" : ", ") + code_point_name(code);
      problem(row.number, column, std::string(what) + ": the PC character set has no " + names);
      return std::nullopt;
    }
    if (stored->size() > width) {
      problem(row.number, column,
              std::string(what) + ": " + std::to_string(stored->size()) + " characters, at most " +
                  std::to_string(width) + " fit");
      return std::nullopt;
    }
    return stored;
  }

  // A cell as a number rounded to single precision, `text` the number as written. nullopt
  // for an empty cell, and for anything that is no number (the problem then noted, `ok`
  // made false).
  std::optional<float> number(const ImportRow& row, int column, std::string_view what, std::string& text,
                              bool& ok) const {
    const ImportCell* cell = row.find(column);
    ok = true;
    text.clear();
    if (is_empty(cell)) return std::nullopt;
    bool decimal_comma = false;
    switch (cell->kind) {
      case Kind::kEmpty: return std::nullopt;
      case Kind::kNumber: text = frontend::shortest_decimal(cell->number); break;
      case Kind::kText:
        text = trimmed(grid_.formula_guarded ? frontend::formula_unguarded(cell->text) : cell->text);
        if (text.empty()) return std::nullopt;
        decimal_comma = grid_.decimal_comma;
        break;
      case Kind::kBoolean:
        ok = false;
        problem(row.number, column, std::string(what) + ": a TRUE or FALSE value, not a number");
        return std::nullopt;
      case Kind::kError:
        ok = false;
        problem(row.number, column, std::string(what) + ": the cell holds the error value " + cell->text);
        return std::nullopt;
    }
    const std::optional<float> value = decimal_single(text, decimal_comma);
    if (!value) {
      ok = false;
      problem(
          row.number, column,
          std::string(what) + ": '" + text + "' is " +
              (is_decimal(text, decimal_comma) ? "beyond the range of single precision" : "not a number"));
    }
    return value;
  }

  static bool is_decimal(std::string_view text, bool decimal_comma);

 private:
  const ImportGrid& grid_;
  std::vector<ImportProblem>& problems_;
};

// The normal form of a decimal number strtod reads ("-1.5e3"); "" when `text` is none.
std::string normal_decimal(std::string_view text, bool decimal_comma) {
  const std::string number = trimmed(text);
  std::string out;
  size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) out += number[i++];
  size_t digits = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char ch = number[i];
    if (ch >= '0' && ch <= '9') {
      out += ch;
      ++digits;
    } else if (!point && (ch == '.' || (decimal_comma && ch == ','))) {
      out += '.';
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return "";
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) out += number[i++];
    size_t exponent_digits = 0;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i, ++exponent_digits)
      out += number[i];
    if (exponent_digits == 0) return "";
  }
  return i == number.size() ? out : "";
}

bool Checker::is_decimal(std::string_view text, bool decimal_comma) {
  return !normal_decimal(text, decimal_comma).empty();
}

// ---- the chart's columns ----

enum Column {
  kLeftDescription,
  kLeftFrequency,
  kLeftMotion,
  kLeftTmu,
  kRightTmu,
  kRightMotion,
  kRightFrequency,
  kRightDescription,
  kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Left description", "Left frequency", "Left motion",     "Left TMU",
    "Right TMU",        "Right motion",   "Right frequency", "Right description"};

using ColumnMap = std::array<int, kColumnCount>;  // the grid column of each, 0 when missing

const ImportRow* first_row_with_content(const ImportGrid& grid) {
  for (const ImportRow& row : grid.rows) {
    if (std::any_of(row.cells.begin(), row.cells.end(), [](const ImportCell& c) { return !is_empty(&c); })) {
      return &row;
    }
  }
  return nullptr;
}

std::string cell_text(const ImportCell& cell) {
  return cell.kind == Kind::kNumber ? frontend::shortest_decimal(cell.number) : cell.text;
}

ColumnMap chart_columns(const ImportRow& header, const Checker& check) {
  ColumnMap columns{};
  for (const ImportCell& cell : header.cells) {
    const std::string key = match_key(cell_text(cell));
    for (int c = 0; c < kColumnCount; ++c) {
      if (key != match_key(kColumnNames[c])) continue;
      if (columns[c] != 0) {
        check.problem(header.number, cell.column, "a second column " + std::string(kColumnNames[c]));
      } else {
        columns[c] = cell.column;
      }
    }
  }
  const int first = header.cells.empty() ? 1 : header.cells.front().column;
  for (int c = 0; c < kColumnCount; ++c) {
    if (columns[c] == 0) check.problem(header.number, first, "no column " + std::string(kColumnNames[c]));
  }
  return columns;
}

void frequency(const ImportRow& row, int column, std::string_view what, const Checker& check, int16_t& out) {
  bool ok = true;
  std::string text;
  const std::optional<float> value = check.number(row, column, what, text, ok);
  if (!value) return;  // empty: 0
  if (*value != std::nearbyint(*value)) {
    check.problem(row.number, column, std::string(what) + ": '" + text + "' is not a whole number");
  } else if (*value < -32768 || *value > 32767) {
    check.problem(row.number, column, std::string(what) + ": '" + text + "' is outside -32768 to 32767");
  } else {
    out = frontend::to_int16(*value);
  }
}

void tmu(const ImportRow& row, int column, std::string_view what, const std::optional<std::string>& motion,
         const std::string& motion_utf8, const TmuLookup& card, const Checker& check, float& out) {
  bool ok = true;
  std::string text;
  std::optional<float> value = check.number(row, column, what, text, ok);
  if (!ok) return;
  if (!value) {
    if (!motion) return;          // the motion's own problem is reported
    if (motion->empty()) return;  // no motion, no TMU: 0
    if (!card) {
      check.problem(
          row.number, column,
          std::string(what) + ": empty beside the motion " + motion_utf8 + ", and no data card is used");
      return;
    }
    value = card(motion_utf8);
    if (!value) {
      check.problem(row.number, column,
                    std::string(what) + ": empty, and the data card has no motion " + motion_utf8);
      return;
    }
  }
  if (!std::isfinite(*value)) {
    check.problem(row.number, column, std::string(what) + ": not a finite number");
    return;
  }
  out = *value;
}

ChartLine chart_line(const ImportRow& row, const ColumnMap& columns, const TmuLookup& card,
                     const Checker& check) {
  ChartLine line;
  const auto name = [](Column c) { return kColumnNames[c]; };
  const auto text = [&](Column c, size_t width, std::string* utf8 = nullptr) {
    return check.text(row, columns[c], name(c), width, utf8);
  };
  const std::optional<std::string> left_description = text(kLeftDescription, kDescriptionWidth);
  frequency(row, columns[kLeftFrequency], name(kLeftFrequency), check, line.left_frequency);
  std::string left_motion_utf8, right_motion_utf8;
  const std::optional<std::string> left_motion = text(kLeftMotion, kMotionWidth, &left_motion_utf8);
  tmu(row, columns[kLeftTmu], name(kLeftTmu), left_motion, left_motion_utf8, card, check, line.left_tmu);
  const std::optional<std::string> right_motion = text(kRightMotion, kMotionWidth, &right_motion_utf8);
  tmu(row, columns[kRightTmu], name(kRightTmu), right_motion, right_motion_utf8, card, check, line.right_tmu);
  frequency(row, columns[kRightFrequency], name(kRightFrequency), check, line.right_frequency);
  const std::optional<std::string> right_description = text(kRightDescription, kDescriptionWidth);
  line.left_description = left_description.value_or("");
  line.left_motion = left_motion.value_or("");
  line.right_motion = right_motion.value_or("");
  line.right_description = right_description.value_or("");
  return line;
}

bool has_chart_cells(const ImportRow& row, const ColumnMap& columns) {
  return std::any_of(columns.begin(), columns.end(), [&](int column) { return !is_empty(row.find(column)); });
}

void import_lines(const ImportGrid& grid, const TmuLookup& card, ImportedChart& chart) {
  const Checker check(grid, chart.problems);
  const ImportRow* header = first_row_with_content(grid);
  if (header == nullptr) {
    chart.problems.push_back({grid.place(1, 1), "no header row naming the chart's columns"});
    return;
  }
  const ColumnMap columns = chart_columns(*header, check);
  if (std::find(columns.begin(), columns.end(), 0) != columns.end()) return;
  long count = 0;
  for (const ImportRow* row = header + 1; row != grid.rows.data() + grid.rows.size(); ++row) {
    if (!has_chart_cells(*row, columns)) continue;
    if (++count == kMaxChartLines + 1) {
      check.problem(row->number, columns[kLeftDescription],
                    "a chart holds at most " + std::to_string(kMaxChartLines) + " lines; this is line " +
                        std::to_string(count));
    }
    chart.lines.push_back(chart_line(*row, columns, card, check));
  }
}

// ---- the header ----

struct HeaderField {
  std::string_view name;
  std::string ChartHeader::*field;
  size_t width;
  std::array<std::string_view, 2> other_names;
};

constexpr HeaderField kHeaderFields[] = {
    {"Part names", &ChartHeader::part_names, 30, {"Part name", ""}},
    {"Part number", &ChartHeader::part_number, 10, {"Part no.", ""}},
    {"Department", &ChartHeader::department, 5, {"", ""}},
    {"Operation", &ChartHeader::operation, 30, {"Operation name", ""}},
    {"Analyst", &ChartHeader::analyst, 30, {"Analyst's name", "Analyst name"}},
    {"Date", &ChartHeader::date, 8, {"", ""}},
};

const HeaderField* header_field(std::string_view text) {
  const std::string key = match_key(text);
  for (const HeaderField& field : kHeaderFields) {
    if (key == match_key(field.name)) return &field;
    for (std::string_view other : field.other_names) {
      if (!other.empty() && key == match_key(other)) return &field;
    }
  }
  return nullptr;
}

void import_header(const ImportGrid& grid, ImportedChart& chart) {
  const Checker check(grid, chart.problems);
  std::map<const HeaderField*, long> given;
  const ImportRow* first = first_row_with_content(grid);
  for (const ImportRow& row : grid.rows) {
    const ImportCell* name = row.find(1);
    if (is_empty(name) && is_empty(row.find(2))) continue;
    const std::string label = name == nullptr ? "" : trimmed(cell_text(*name));
    if (&row == first && match_key(label) == "field") continue;  // the title row
    const HeaderField* field = header_field(label);
    if (field == nullptr) {
      check.problem(row.number, 1, "no header field is named '" + label + "'");
      continue;
    }
    if (const auto [where, fresh] = given.emplace(field, row.number); !fresh) {
      check.problem(row.number, 1,
                    std::string(field->name) + " is given a second time (first in row " +
                        std::to_string(where->second) + ")");
      continue;
    }
    if (const std::optional<std::string> value = check.text(row, 2, field->name, field->width)) {
      chart.header.*field->field = *value;
    }
  }
}

Kind cell_kind(frontend::XlsxCell::Kind kind) {
  switch (kind) {
    case frontend::XlsxCell::Kind::kEmpty: return Kind::kEmpty;
    case frontend::XlsxCell::Kind::kText: return Kind::kText;
    case frontend::XlsxCell::Kind::kNumber: return Kind::kNumber;
    case frontend::XlsxCell::Kind::kBoolean: return Kind::kBoolean;
    case frontend::XlsxCell::Kind::kError: return Kind::kError;
  }
  return Kind::kEmpty;
}

}  // namespace

const ImportCell* ImportRow::find(int column) const {
  const auto found = std::lower_bound(cells.begin(), cells.end(), column,
                                      [](const ImportCell& cell, int c) { return cell.column < c; });
  return found != cells.end() && found->column == column ? &*found : nullptr;
}

ImportGrid csv_grid(const std::string& file, const std::vector<std::vector<std::string>>& records,
                    bool decimal_comma) {
  ImportGrid grid;
  for (size_t r = 0; r < records.size(); ++r) {
    ImportRow row{static_cast<long>(r + 1), {}};
    for (size_t c = 0; c < records[r].size(); ++c) {
      row.cells.push_back({static_cast<int>(c + 1), Kind::kText, records[r][c], 0});
    }
    grid.rows.push_back(std::move(row));
  }
  grid.place = [file](long row, int column) {
    return file + ":" + std::to_string(row) + ":" + std::to_string(column);
  };
  grid.decimal_comma = decimal_comma;
  grid.formula_guarded = true;
  return grid;
}

ImportGrid sheet_grid(const std::string& file, const frontend::XlsxSheet& sheet) {
  ImportGrid grid;
  for (const frontend::XlsxCell& cell : sheet.cells) {
    if (grid.rows.empty() || grid.rows.back().number != cell.row) grid.rows.push_back({cell.row, {}});
    grid.rows.back().cells.push_back({cell.column, cell_kind(cell.kind), cell.text, cell.number});
  }
  grid.place = [prefix = file + ": " + frontend::quoted_sheet_name(sheet.name) + "!"](long row, int column) {
    return prefix + frontend::column_letters(column) + std::to_string(row);
  };
  return grid;
}

ImportedChart import_chart(const ImportGrid& chart, const ImportGrid* header, const TmuLookup& card) {
  ImportedChart imported;
  if (header != nullptr) import_header(*header, imported);
  import_lines(chart, card, imported);
  return imported;
}

std::optional<float> decimal_single(std::string_view text, bool decimal_comma) {
  const std::string number = normal_decimal(text, decimal_comma);
  if (number.empty()) return std::nullopt;
  // Straight from the decimal to the nearest single, as strtof rounds a typed answer; in
  // the C locale whatever the process's locale.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const float value = strtof_l(number.c_str(), nullptr, c_locale);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<std::string> pc_text(std::string_view utf8, std::u32string* missing) {
  std::string out;
  bool complete = true;
  for (size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> code = next_code_point(utf8, i);
    if (!code) {
      if (missing != nullptr) missing->clear();
      return std::nullopt;
    }
    const auto found = pc_characters().find(*code);
    if (found != pc_characters().end()) {
      out += found->second;
      continue;
    }
    complete = false;
    if (missing != nullptr && missing->find(*code) == std::u32string::npos) *missing += *code;
  }
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace mtm
