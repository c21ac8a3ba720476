#pragma once
// Fields inside fixed-length records: blank-padded text, little-endian singles and 16-bit
// integers. A number in a field wider than itself is followed by blanks.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/files/files.h"

namespace frontend {

/// Where a field lies in its record.
struct RecordField {
  size_t offset;
  size_t width;
};

/// Copies text into a field of `width` bytes, cut or padded with blanks on the right.
void put_text(Record& record, size_t offset, size_t width, std::string_view text);
/// The whole field, trailing blanks (or NUL bytes) included.
std::string get_text(const Record& record, size_t offset, size_t width);

/// Stores a single (4 bytes) and blanks the rest of a field of `width` bytes.
void put_single(Record& record, size_t offset, size_t width, float value);
float get_single(const Record& record, size_t offset);

/// Stores a 16-bit integer (2 bytes) and blanks the rest of a field of `width` bytes.
void put_int16(Record& record, size_t offset, size_t width, int16_t value);
int16_t get_int16(const Record& record, size_t offset);

// The same operations on a field named by its place in the record.
inline void put_text(Record& record, RecordField f, std::string_view text) {
  put_text(record, f.offset, f.width, text);
}
inline std::string get_text(const Record& record, RecordField f) {
  return get_text(record, f.offset, f.width);
}
inline void put_single(Record& record, RecordField f, float value) {
  put_single(record, f.offset, f.width, value);
}
inline float get_single(const Record& record, RecordField f) {
  return get_single(record, f.offset);
}
inline void put_int16(Record& record, RecordField f, int16_t value) {
  put_int16(record, f.offset, f.width, value);
}
inline int16_t get_int16(const Record& record, RecordField f) {
  return get_int16(record, f.offset);
}

}  // namespace frontend
