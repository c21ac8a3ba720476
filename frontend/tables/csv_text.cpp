#include "frontend/tables/csv_text.h"

#include <string_view>

namespace frontend {

namespace {

constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Whether `text` is a formula start after any number of apostrophes.
bool needs_guard(std::string_view text) {
  const size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos && kFormulaStarts.find(text[first]) != std::string_view::npos;
}

void append_record(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_field(fields[i]);
  }
  out += "\r\n";
}

std::string field_text(const TableCell& cell) {
  return cell.kind == TableCell::Kind::kText ? formula_guarded(cell.text) : cell.text;
}

}  // namespace

std::string formula_guarded(const std::string& text) {
  return needs_guard(text) ? "'" + text : text;
}

std::string formula_unguarded(const std::string& field) {
  return !field.empty() && field.front() == '\'' && needs_guard(field) ? field.substr(1) : field;
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

std::string csv_text(const Table& table) {
  std::string out;
  std::vector<std::string> header;
  for (const std::string& name : table.header) header.push_back(formula_guarded(name));
  append_record(out, header);
  for (const TableRow& row : written_rows(table)) {
    std::vector<std::string> fields;
    fields.reserve(row.size());
    for (const TableCell& cell : row) fields.push_back(field_text(cell));
    if (fields.size() < table.header.size()) fields.resize(table.header.size());  // same field count
    append_record(out, fields);
  }
  return out;
}

}  // namespace frontend
