#include "mtm/journal_fields.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "frontend/console/cp437.h"
#include "frontend/console/number_format.h"
#include "frontend/tables/table.h"
#include "mtm/chart_file.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"

namespace mtm {

namespace {

struct FileInfo {
  ProjectFile file;
  std::string_view key;
  std::string_view suffix;
  size_t record_length;
};

constexpr FileInfo kFileInfo[] = {
    {ProjectFile::kChart, "chart", "EA.DTA", kChartRecordLength},
    {ProjectFile::kChartCount, "chart-count", "EC.DTA", 0},
    {ProjectFile::kFacilities, "facilities", "G.DTA", kFacilitiesRecordLength},
    {ProjectFile::kObservation, "observation", "OE.DTA", kObservationRecordLength},
    {ProjectFile::kSummary, "summary", "OS.DTA", kSummaryRecordLength},
    {ProjectFile::kSummaryCount, "summary-count", "SC.DTA", 0},
};

const FileInfo& info(ProjectFile file) {
  return kFileInfo[static_cast<size_t>(file)];
}

// Texts -----------------------------------------------------------------------------------

std::string json_text(const std::string& stored) {
  const size_t end = stored.find_last_not_of(' ');
  return frontend::cp437_to_utf8(std::string_view(stored).substr(0, end == std::string::npos ? 0 : end + 1));
}

// The PC character of each Unicode character the set holds (a blank for byte 0's glyph).
const std::map<char32_t, char>& pc_characters() {
  static const std::map<char32_t, char> table = [] {
    std::map<char32_t, char> t;
    for (int b = 255; b >= 1; --b)
      t[frontend::cp437_to_unicode(static_cast<uint8_t>(b))] = static_cast<char>(b);
    return t;
  }();
  return table;
}

// Decodes one UTF-8 sequence at `at`; a malformed one reads as U+FFFD, one byte.
char32_t next_code_point(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(at);
  const size_t length = lead < 0x80         ? 1
                        : (lead >> 5) == 6  ? 2
                        : (lead >> 4) == 14 ? 3
                        : (lead >> 3) == 30 ? 4
                                            : 0;
  if (length == 0 || at + length > s.size()) {
    ++at;
    return 0xFFFD;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return c;
}

// UTF-8 as PC characters; a character the set does not hold becomes "?".
std::string stored_text(const Json& value) {
  if (!value.is_string()) return "";
  const std::string& utf8 = value.get_ref<const std::string&>();
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const auto it = pc_characters().find(next_code_point(utf8, at));
    out.push_back(it == pc_characters().end() ? '?' : it->second);
  }
  return out;
}

// Numbers ---------------------------------------------------------------------------------

// A single that is not a number (a corrupt record) has no JSON number: null, and the
// record then carries its bytes.
Json json_single(float value) {
  if (!std::isfinite(value)) return nullptr;
  return frontend::single_cell(value).number;
}

float stored_single(const Json& value) {
  return value.is_number() ? static_cast<float>(value.get<double>()) : 0.0f;
}

int16_t stored_int16(const Json& value) {
  if (!value.is_number()) return 0;
  const double v = std::clamp(value.get<double>(), -32768.0, 32767.0);
  return static_cast<int16_t>(v);
}

// Records by layout -----------------------------------------------------------------------

constexpr const char* kHeaderNames[] = {"part_names", "part_number", "department",
                                        "operation",  "analyst",     "date"};
constexpr const char* kFacilitiesNames[] = {"city_state", "facility", "address",
                                            "date",       "planner",  "telephone"};
constexpr const char* kCategoryNames[kCategoryCount] = {"equipment",         "tools",  "materials",
                                                        "material_handling", "safety", "quality",
                                                        "related_analyses",  "remarks"};

std::string ChartHeader::*const kHeaderFields[] = {&ChartHeader::part_names, &ChartHeader::part_number,
                                                   &ChartHeader::department, &ChartHeader::operation,
                                                   &ChartHeader::analyst,    &ChartHeader::date};
std::string Observation::*const kObservationTexts[] = {
    &Observation::part_name,      &Observation::part_number,      &Observation::department,
    &Observation::operation_name, &Observation::operation_number, &Observation::date,
    &Observation::analyst,        &Observation::approval};
constexpr const char* kObservationTextNames[] = {"part_name",      "part_number",      "department",
                                                 "operation_name", "operation_number", "date",
                                                 "analyst",        "approval"};

Json chart_fields(long record, const frontend::Record& bytes) {
  Json j = Json::object();
  if (record == 1) {
    const ChartHeader h = decode_header(bytes);
    for (size_t i = 0; i < std::size(kHeaderNames); ++i) j[kHeaderNames[i]] = json_text(h.*kHeaderFields[i]);
    return j;
  }
  const ChartLine l = decode_line(bytes);
  j["left_description"] = json_text(l.left_description);
  j["left_frequency"] = l.left_frequency;
  j["left_motion"] = json_text(l.left_motion);
  j["left_tmu"] = json_single(l.left_tmu);
  j["right_tmu"] = json_single(l.right_tmu);
  j["right_description"] = json_text(l.right_description);
  j["right_frequency"] = l.right_frequency;
  j["right_motion"] = json_text(l.right_motion);
  return j;
}

// A missing field reads as null: a blank text or zero.
const Json& field(const Json& fields, const char* name) {
  static const Json kNull;
  if (!fields.is_object()) return kNull;
  const auto it = fields.find(name);
  return it == fields.end() ? kNull : *it;
}

frontend::Record chart_record(long record, const Json& j) {
  frontend::Record bytes = blank_chart_record();
  if (record == 1) {
    ChartHeader h;
    for (size_t i = 0; i < std::size(kHeaderNames); ++i)
      h.*kHeaderFields[i] = stored_text(field(j, kHeaderNames[i]));
    encode_header(bytes, h);
    return bytes;
  }
  ChartLine l;
  l.left_description = stored_text(field(j, "left_description"));
  l.left_frequency = stored_int16(field(j, "left_frequency"));
  l.left_motion = stored_text(field(j, "left_motion"));
  l.left_tmu = stored_single(field(j, "left_tmu"));
  l.right_tmu = stored_single(field(j, "right_tmu"));
  l.right_description = stored_text(field(j, "right_description"));
  l.right_frequency = stored_int16(field(j, "right_frequency"));
  l.right_motion = stored_text(field(j, "right_motion"));
  encode_line(bytes, l);
  return bytes;
}

Json facilities_fields(const frontend::Record& bytes) {
  const FacilitiesFields f = decode_facilities(bytes);
  Json j = Json::object();
  for (size_t i = 0; i < f.size(); ++i) j[kFacilitiesNames[i]] = json_text(f[i]);
  return j;
}

frontend::Record facilities_record(const Json& j) {
  FacilitiesFields f;
  for (size_t i = 0; i < f.size(); ++i) f[i] = stored_text(field(j, kFacilitiesNames[i]));
  return encode_facilities(f);
}

Json observation_fields(const frontend::Record& bytes) {
  const Observation o = decode_observation(bytes);
  Json j = Json::object();
  for (size_t i = 0; i < std::size(kObservationTexts); ++i)
    j[kObservationTextNames[i]] = json_text(o.*kObservationTexts[i]);
  j["completions"] = json_single(o.completions);
  j["duration"] = json_text(o.duration);
  for (size_t c = 0; c < kCategoryCount; ++c) {
    Json parts = Json::array();
    for (const std::string& part : o.categories[c]) parts.push_back(json_text(part));
    j[kCategoryNames[c]] = parts;
  }
  return j;
}

frontend::Record observation_record(const Json& j) {
  Observation o;
  for (size_t i = 0; i < std::size(kObservationTexts); ++i)
    o.*kObservationTexts[i] = stored_text(field(j, kObservationTextNames[i]));
  o.completions = stored_single(field(j, "completions"));
  o.duration = stored_text(field(j, "duration"));
  for (size_t c = 0; c < kCategoryCount; ++c) {
    const Json& parts = field(j, kCategoryNames[c]);
    for (size_t p = 0; p < 3; ++p) {
      o.categories[c][p] = parts.is_array() && p < parts.size() ? stored_text(parts[p]) : "";
    }
  }
  return encode_observation(o);
}

Json summary_fields(const frontend::Record& bytes) {
  const ElementSummary e = decode_summary(bytes);
  return {{"name", json_text(e.name)},
          {"tmu_total", json_single(e.tmu_total)},
          {"allowance", e.allowance},
          {"occurrences_per_cycle", json_single(e.occurrences_per_cycle)}};
}

frontend::Record summary_record(const Json& j) {
  ElementSummary e;
  e.name = stored_text(field(j, "name"));
  e.tmu_total = stored_single(field(j, "tmu_total"));
  e.allowance = stored_int16(field(j, "allowance"));
  e.occurrences_per_cycle = stored_single(field(j, "occurrences_per_cycle"));
  return encode_summary(e);
}

// The named fields only, without the "bytes" fallback.
frontend::Record record_of_named_fields(ProjectFile file, long record, const Json& fields) {
  switch (file) {
    case ProjectFile::kChart: return chart_record(record, fields);
    case ProjectFile::kFacilities: return facilities_record(fields);
    case ProjectFile::kObservation: return observation_record(fields);
    case ProjectFile::kSummary: return summary_record(fields);
    default: return {};
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view project_file_key(ProjectFile file) {
  return info(file).key;
}

std::optional<ProjectFile> project_file_of_key(std::string_view key) {
  for (const FileInfo& i : kFileInfo)
    if (i.key == key) return i.file;
  return std::nullopt;
}

std::string project_file_name(ProjectFile file, const std::string& project) {
  return project + std::string(info(file).suffix);
}

size_t record_length(ProjectFile file) {
  return info(file).record_length;
}

long max_journal_record() {
  return kMaxChartRecordNumber;
}

Json fields_of_record(ProjectFile file, long record, const frontend::Record& bytes) {
  Json j;
  switch (file) {
    case ProjectFile::kChart: j = chart_fields(record, bytes); break;
    case ProjectFile::kFacilities: j = facilities_fields(bytes); break;
    case ProjectFile::kObservation: j = observation_fields(bytes); break;
    case ProjectFile::kSummary: j = summary_fields(bytes); break;
    default: return fields_of_count(bytes);
  }
  if (record_of_named_fields(file, record, j) != bytes) j["bytes"] = hex_of(bytes);
  return j;
}

frontend::Record record_of_fields(ProjectFile file, long record, const Json& fields) {
  const size_t length = record_length(file);
  if (length == 0) return count_of_fields(fields);
  const Json& raw = field(fields, "bytes");
  if (raw.is_string()) {
    const std::optional<Bytes> bytes = bytes_of_hex(raw.get_ref<const std::string&>());
    if (bytes && bytes->size() == length) return *bytes;
  }
  return record_of_named_fields(file, record, fields);
}

Bytes count_line(long n) {
  const std::string line = frontend::number_line_text(static_cast<frontend::Extended>(n)) + "\r\n";
  return Bytes(line.begin(), line.end());
}

Json fields_of_count(const Bytes& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  const size_t digits = text.find_first_not_of("0123456789");
  if (digits > 0 && digits != std::string::npos && digits <= 9) {
    const long n = std::stol(text.substr(0, digits));
    if (count_line(n) == bytes) return {{"count", n}};
  }
  if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b > 0 && b < 0x80; }))
    return {{"text", text}};
  return {{"hex", hex_of(bytes)}};
}

Bytes count_of_fields(const Json& fields) {
  const Json& count = field(fields, "count");
  if (count.is_number_integer()) return count_line(count.get<long>());
  const Json& text = field(fields, "text");
  if (text.is_string()) {
    const std::string& t = text.get_ref<const std::string&>();
    return Bytes(t.begin(), t.end());
  }
  const Json& hex = field(fields, "hex");
  if (hex.is_string()) return bytes_of_hex(hex.get_ref<const std::string&>()).value_or(Bytes{});
  return {};
}

Json json_of_file(ProjectFile file, const std::optional<Bytes>& bytes) {
  if (!bytes) return nullptr;
  const size_t length = record_length(file);
  if (length == 0) return fields_of_count(*bytes);
  Json records = Json::array();
  const size_t whole = bytes->size() / length;
  for (size_t r = 0; r < whole; ++r) {
    const auto begin = bytes->begin() + static_cast<long>(r * length);
    records.push_back(fields_of_record(file, static_cast<long>(r + 1),
                                       frontend::Record(begin, begin + static_cast<long>(length))));
  }
  Json j = {{"records", records}};
  if (bytes->size() % length != 0)
    j["tail"] = hex_of(Bytes(bytes->begin() + static_cast<long>(whole * length), bytes->end()));
  return j;
}

std::optional<Bytes> file_of_json(ProjectFile file, const Json& json) {
  if (json.is_null()) return std::nullopt;
  const size_t length = record_length(file);
  if (length == 0) return count_of_fields(json);
  Bytes bytes;
  const Json& records = field(json, "records");
  if (records.is_array()) {
    long r = 0;
    for (const Json& fields : records) {
      const frontend::Record record = record_of_fields(file, ++r, fields);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
  }
  const Json& tail = field(json, "tail");
  if (tail.is_string()) {
    const Bytes rest = bytes_of_hex(tail.get_ref<const std::string&>()).value_or(Bytes{});
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  return bytes;
}

std::string hex_of(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

std::optional<Bytes> bytes_of_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hex_digit(hex[i]);
    const int low = hex_digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return out;
}

}  // namespace mtm
