#include "frontend/files/record_fields.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {
void ensure_size(Record& record, size_t end) {
  if (record.size() < end) record.resize(end, 0);
}
}  // namespace

void put_text(Record& record, size_t offset, size_t width, std::string_view text) {
  ensure_size(record, offset + width);
  const size_t n = std::min(width, text.size());
  std::memcpy(record.data() + offset, text.data(), n);
  std::fill(record.begin() + static_cast<long>(offset + n),
            record.begin() + static_cast<long>(offset + width), ' ');
}

std::string get_text(const Record& record, size_t offset, size_t width) {
  std::string text(width, '\0');
  for (size_t i = 0; i < width && offset + i < record.size(); ++i) {
    text[i] = static_cast<char>(record[offset + i]);
  }
  return text;
}

void put_single(Record& record, size_t offset, size_t width, float value) {
  ensure_size(record, offset + width);
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) record[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
  std::fill(record.begin() + static_cast<long>(offset + 4),
            record.begin() + static_cast<long>(offset + width), ' ');
}

float get_single(const Record& record, size_t offset) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4 && offset + i < record.size(); ++i)
    bits |= static_cast<uint32_t>(record[offset + i]) << (8 * i);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

void put_int16(Record& record, size_t offset, size_t width, int16_t value) {
  ensure_size(record, offset + width);
  const uint16_t bits = static_cast<uint16_t>(value);
  record[offset] = static_cast<uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<uint8_t>(bits >> 8);
  std::fill(record.begin() + static_cast<long>(offset + 2),
            record.begin() + static_cast<long>(offset + width), ' ');
}

int16_t get_int16(const Record& record, size_t offset) {
  uint16_t bits = 0;
  if (offset < record.size()) bits = record[offset];
  if (offset + 1 < record.size()) bits |= static_cast<uint16_t>(record[offset + 1] << 8);
  return static_cast<int16_t>(bits);
}

}  // namespace frontend
