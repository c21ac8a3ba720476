#include "frontend/tables/table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace frontend {

namespace {

// A number cell whose value is exactly what its decimal form reads as.
TableCell number_cell(std::string decimal, std::string_view format) {
  const double value = std::strtod(decimal.c_str(), nullptr);
  return {TableCell::Kind::kNumber, std::move(decimal), value, std::string(format)};
}

}  // namespace

std::string shortest_decimal(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string shortest_decimal(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

TableCell text_cell(std::string_view utf8) {
  return {TableCell::Kind::kText, std::string(utf8), 0, ""};
}

TableCell single_cell(float value, std::string_view format) {
  return number_cell(shortest_decimal(value), format);
}

TableCell computed_cell(double value, std::string_view format) {
  if (!std::isfinite(value)) return number_cell(shortest_decimal(value), format);
  char rounded[64];
  std::snprintf(rounded, sizeof rounded, "%.15g", value);
  return number_cell(shortest_decimal(std::strtod(rounded, nullptr)), format);
}

TableCell integer_cell(long value) {
  return {TableCell::Kind::kNumber, std::to_string(value), static_cast<double>(value), ""};
}

std::vector<TableRow> written_rows(const Table& table) {
  std::vector<TableRow> rows = table.rows;
  if (table.footer.empty()) return rows;
  rows.emplace_back();
  rows.insert(rows.end(), table.footer.begin(), table.footer.end());
  return rows;
}

}  // namespace frontend
