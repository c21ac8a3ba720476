#pragma once
// The project's data files as the change journal names them, and their contents as JSON:
// each record as its named stored fields, each count file as its count, each whole file as
// its records. Every mapping goes back to exactly the bytes it was made from, so a journal
// replays to the files byte for byte.
//
// Texts are UTF-8 of the PC character set without their trailing blanks (the record pads
// them again); singles are the double nearest to their shortest decimal, which a JSON writer
// prints as that decimal; 16-bit integers are JSON integers. A record whose named fields do
// not give back its bytes (NUL bytes in a text, a single that is not a number, spare bytes
// that are not blanks) carries its bytes as well, in hex under "bytes".

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/files/files.h"

namespace mtm {

using Json = nlohmann::ordered_json;  // fields in record order, entries from their sequence number
using Bytes = std::vector<uint8_t>;

/// The data files of a project that the journal follows.
enum class ProjectFile { kChart, kChartCount, kFacilities, kObservation, kSummary, kSummaryCount };
inline constexpr std::array<ProjectFile, 6> kProjectFiles = {
    ProjectFile::kChart,       ProjectFile::kChartCount, ProjectFile::kFacilities,
    ProjectFile::kObservation, ProjectFile::kSummary,    ProjectFile::kSummaryCount};

/// The file's name in the journal: "chart", "chart-count", "facilities", "observation",
/// "summary", "summary-count".
std::string_view project_file_key(ProjectFile file);
std::optional<ProjectFile> project_file_of_key(std::string_view key);
/// The file's name on the disk for a project (PRESS1 and kChart: "PRESS1EA.DTA").
std::string project_file_name(ProjectFile file, const std::string& project);
/// The record length of a record file; 0 for a count file, which is one number line.
size_t record_length(ProjectFile file);
/// The highest record number a journal entry may name (as the chart file allows).
long max_journal_record();

/// Record `record` (from 1) of a record file as a JSON object of its named fields.
Json fields_of_record(ProjectFile file, long record, const frontend::Record& bytes);
/// The record the fields describe, of the file's record length. Missing or mistyped fields
/// read as blank texts and zeros; "bytes" of the record length, when present, wins.
frontend::Record record_of_fields(ProjectFile file, long record, const Json& fields);

/// A count file's bytes: {"count": N} for the number line the programs write, otherwise
/// {"text": ...} (ASCII) or {"hex": ...}.
Json fields_of_count(const Bytes& bytes);
Bytes count_of_fields(const Json& fields);
/// The number line the programs store a count as: "N" and CR LF.
Bytes count_line(long n);

/// A whole file: null when it is missing; a count file as fields_of_count; a record file as
/// {"records": [fields...]} and, after a partial last record, "tail": its bytes in hex.
Json json_of_file(ProjectFile file, const std::optional<Bytes>& bytes);
/// The file such JSON describes (nullopt: missing).
std::optional<Bytes> file_of_json(ProjectFile file, const Json& json);

/// Bytes as lower-case hex, and back (nullopt for anything but pairs of hex digits).
std::string hex_of(const Bytes& bytes);
std::optional<Bytes> bytes_of_hex(std::string_view hex);

}  // namespace mtm
