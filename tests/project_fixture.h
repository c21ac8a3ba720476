#pragma once
// A small project written byte by byte at the record offsets: a chart of two elements, a
// summary of two elements, an observation record and a facilities record, with a comma, a
// double quote and PC characters above 127 in their texts.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace project_fixture {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;

inline void put_text(Bytes& r, size_t offset, std::string_view text) {
  std::memcpy(r.data() + offset, text.data(), text.size());
}
inline void put_float(Bytes& r, size_t offset, float value) {
  std::memcpy(r.data() + offset, &value, 4);  // little-endian on the machines the tests run on
}
inline void put_short(Bytes& r, size_t offset, int16_t value) {
  std::memcpy(r.data() + offset, &value, 2);
}

struct Line {
  std::string_view left_description;
  int16_t left_frequency;
  std::string_view left_motion;
  float left_tmu;
  float right_tmu;
  std::string_view right_description;
  int16_t right_frequency;
  std::string_view right_motion;
};

/// A chart record of 197 bytes: blanks, with the line fields at their offsets.
inline Bytes chart_record(const Line& l) {
  Bytes r(197, ' ');
  put_text(r, 113, l.left_description);
  put_short(r, 135, l.left_frequency);
  put_text(r, 138, l.left_motion);
  put_float(r, 145, l.left_tmu);
  put_float(r, 150, l.right_tmu);
  put_text(r, 155, l.right_description);
  put_short(r, 177, l.right_frequency);
  put_text(r, 180, l.right_motion);
  return r;
}

/// The chart file: a header record, then one record per line.
inline Bytes chart_file(const std::vector<Line>& lines) {
  Bytes bytes(197, ' ');
  put_text(bytes, 0, "GEAR HOUSING");
  for (const Line& line : lines) {
    const Bytes r = chart_record(line);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

/// Element A (12.5 counted once although its frequency is 2; 4 = 2 x 2 beats 1.9) and
/// element B (8.75 x 3 beats 15.25; 957.25 one-handed): sub totals 16.5 and 983.5, total 1000.
inline std::vector<Line> sample_lines() {
  return {
      {"A. GET PART", 0, "", 0, 0, "", 0, ""},
      {"REACH TO BOLT", 2, "R10C", 12.5f, 0, "", 1, ""},
      {"GRASP", 2, "G1A", 2.0f, 1.9f, "HOLD", 1, "G5"},
      {"B. PLACE, SECURE", 0, "", 0, 0, "", 0, ""},
      {"MOVE \"QUICK\"", 1, "M14B", 15.25f, 8.75f, "REACH", 3, "R8B"},
      {"\x80\x90TAGE", 1, "P1SE", 957.25f, 0, "", 1, ""},
  };
}

/// An element summary record of 36 bytes.
inline Bytes summary_record(std::string_view name, float tmu, int16_t allowance, float occurrences) {
  Bytes r(36, ' ');
  put_text(r, 0, name);
  put_float(r, 22, tmu);
  put_short(r, 28, allowance);
  put_float(r, 31, occurrences);
  return r;
}

inline Bytes observation_record() {
  Bytes r(726, ' ');
  put_text(r, 0, "GEAR HOUSING");
  put_text(r, 22, "4711");
  put_text(r, 57, "03/15/91");
  put_text(r, 65, "J. SMITH");
  put_float(r, 109, 12);
  put_text(r, 115, "HR");
  put_text(r, 120, "PRESS 40T");
  put_text(r, 691, "SEE SKETCH, P.2");
  return r;
}

inline Bytes facilities_record() {
  Bytes r(141, ' ');
  put_text(r, 0, "DALLAS TX");
  put_text(r, 30, "CAF\x90 WORKS");
  put_text(r, 90, "03/15/91");
  put_text(r, 128, "555-0100");
  return r;
}

inline Bytes bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

/// Every file of project P1.
inline Files sample_project() {
  Bytes summary = summary_record("A. GET PART", 33.1f, 10, 1);
  const Bytes second = summary_record("B. PLACE", 1000, 15, 1.5f);
  summary.insert(summary.end(), second.begin(), second.end());
  return {
      {"P1EA.DTA", chart_file(sample_lines())},
      {"P1EC.DTA", bytes_of("7\r\n")},
      {"P1OS.DTA", summary},
      {"P1SC.DTA", bytes_of("3\r\n")},
      {"P1OE.DTA", observation_record()},
      {"P1G.DTA", facilities_record()},
  };
}

}  // namespace project_fixture
