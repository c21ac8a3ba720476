#include "frontend/tables/table.h"

#include <charconv>

namespace frontend {

namespace {

template <class T>
std::string shortest_decimal(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

TableCell text_cell(std::string_view utf8) {
  return {TableCell::Kind::kText, std::string(utf8), 0, ""};
}

TableCell single_cell(float value, std::string_view format) {
  return {TableCell::Kind::kNumber, shortest_decimal(value), static_cast<double>(value), std::string(format)};
}

TableCell double_cell(double value, std::string_view format) {
  return {TableCell::Kind::kNumber, shortest_decimal(value), value, std::string(format)};
}

TableCell integer_cell(long value) {
  return {TableCell::Kind::kNumber, std::to_string(value), static_cast<double>(value), ""};
}

}  // namespace frontend
