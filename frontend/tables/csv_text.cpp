#include "frontend/tables/csv_text.h"

namespace frontend {

namespace {

void append_record(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_field(fields[i]);
  }
  out += "\r\n";
}

}  // namespace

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
  append_record(out, table.header);
  for (const std::vector<TableCell>& row : table.rows) {
    std::vector<std::string> fields;
    fields.reserve(row.size());
    for (const TableCell& cell : row) fields.push_back(cell.text);
    if (fields.size() < table.header.size()) fields.resize(table.header.size());  // same field count
    append_record(out, fields);
  }
  return out;
}

}  // namespace frontend
