#include "mtm/project_export.h"

#include <cmath>
#include <functional>
#include <iterator>

#include "frontend/console/cp437.h"
#include "frontend/console/errors.h"
#include "frontend/console/number_format.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/chart_totals.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"
#include "mtm/summary_figures.h"

namespace mtm {

using frontend::computed_cell;
using frontend::integer_cell;
using frontend::single_cell;
using frontend::Table;
using frontend::TableCell;
using frontend::TableRow;
using frontend::text_cell;

namespace {

constexpr const char* kTmuFormat = "0.0";
constexpr const char* kHourFormat = "0.000000";

constexpr const char* kSummaryTmuNote =
    "Note: Line TMU is the review's, Summary TMU the governing TMU the summarization adds up. They "
    "differ by design on a line of one hand with a frequency other than 1: the review counts its TMU "
    "once, the summarization times the frequency.";

// Runs one step of reading `file`; a run-time error becomes the file's name and reason.
template <class Step>
auto reading(frontend::FileTable& files, const std::string& file, Step step, long record = 0) {
  try {
    return step();
  } catch (const frontend::RunError& error) {
    std::string where = files.disk().resolve(file);
    if (record > 0) where += ": record " + std::to_string(record);
    throw ProjectFileError(frontend::error_message(where, error.code()));
  }
}

TableCell text(const std::string& field) {
  return text_cell(stored_text(field));
}

// A stored number; one that is not finite shows as the sheet shows it, as a text.
TableCell stored_number(float value, const char* format = "") {
  if (!std::isfinite(value)) {
    const std::string shown = stored_text(frontend::plain_number(value));
    const size_t start = shown.find_first_not_of(' ');
    return text_cell(start == std::string::npos ? "" : shown.substr(start));
  }
  return single_cell(value, format);
}

const char* hand_name(LimitingHand hand) {
  switch (hand) {
    case LimitingHand::kLeft: return "left";
    case LimitingHand::kRight: return "right";
    case LimitingHand::kNone: return "";
  }
  return "";
}

// `row` followed by the TMU and its hours, minutes and seconds (none above 999 hours, as
// the review leaves them out for the chart total). They are converted from the TMU as the
// cell holds it (17.6, not the single 17.6000003814697), so the noise of the single's
// binary value does not come back in them.
TableRow with_conversions(TableRow row, float tmu) {
  const TableCell tmu_cell = single_cell(tmu, kTmuFormat);
  row.push_back(tmu_cell);
  if (total_conversions(tmu).shown) {
    const frontend::Extended value = tmu_cell.number;
    row.push_back(computed_cell(static_cast<double>(value * kHoursPerTmu), "0.000"));
    row.push_back(computed_cell(static_cast<double>(value * kMinutesPerTmu), "0.00"));
    row.push_back(computed_cell(static_cast<double>(value * kSecondsPerTmu), "0.00"));
  }
  return row;
}

struct Segment {
  std::string heading;
  bool has_heading = false;
  float sub_total = 0;
};

// Header: the six header fields of record 1, a field and its value a row.
Table header_table(const ChartHeader& header) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"Part names", &header.part_names}, {"Part number", &header.part_number},
      {"Department", &header.department}, {"Operation", &header.operation},
      {"Analyst", &header.analyst},       {"Date", &header.date},
  };
  Table table{"Header", {"Field", "Value"}, {}, {}};
  for (const auto& [name, value] : fields) table.rows.push_back({text_cell(name), text(*value)});
  return table;
}

// Chart and Elements: the review's pass over records 2 to N, its segments and totals;
// Header: record 1.
void add_chart_tables(frontend::FileTable& files, const std::string& project, std::vector<Table>& tables) {
  ChartFiles chart(files, project);
  if (!files.disk().exists(chart.chart_name())) {
    throw ProjectFileError(frontend::error_message(chart.chart_name(), frontend::err::kFileNotFound));
  }
  long n = 0;
  try {
    n = read_checked_chart_count(files, project);
  } catch (const ChartCountError& error) {
    throw ProjectFileError(error.what());
  }
  reading(files, chart.chart_name(), [&] { chart.open_chart_file(); });
  const ChartHeader header = reading(
      files, chart.chart_name(), [&] { return decode_header(chart.read(1)); }, 1);
  Table lines{"Chart",
              {"Record", "Element", "Element heading", "Left description", "Left frequency", "Left motion",
               "Left TMU", "Right TMU", "Right motion", "Right frequency", "Right description", "Line TMU",
               "Summary TMU", "Limiting hand"},
              {},
              {{text_cell(kSummaryTmuNote)}}};
  ChartTotals totals;
  std::vector<Segment> segments;
  std::vector<size_t> segment_of_row;
  for (long k = 2; k <= n; ++k) {
    reading(
        files, chart.chart_name(),
        [&] {
          const ChartLine line = decode_line(chart.read(k));
          const LineTime time = line_time(line);
          if (segments.empty()) segments.emplace_back();
          if (totals.closes_segment(line)) {
            segments.back().sub_total = totals.close_segment();
            segments.emplace_back();
          }
          if (is_heading(line) && !segments.back().has_heading) {
            segments.back().heading = stored_text(line.left_description);
            segments.back().has_heading = true;
          }
          totals.add_line(line, time.tmu);
          segment_of_row.push_back(segments.size() - 1);
          lines.rows.push_back(
              {integer_cell(k), text_cell(element_letter(segments.size() - 1)), TableCell{},
               text(line.left_description), integer_cell(line.left_frequency), text(line.left_motion),
               single_cell(line.left_tmu, kTmuFormat), single_cell(line.right_tmu, kTmuFormat),
               text(line.right_motion), integer_cell(line.right_frequency), text(line.right_description),
               single_cell(time.tmu, kTmuFormat), single_cell(governing_tmu(line), kTmuFormat),
               text_cell(hand_name(time.limiting))});
        },
        k);
  }
  // Lines before the first heading belong to the first segment, named by that heading.
  for (size_t r = 0; r < lines.rows.size(); ++r)
    lines.rows[r][2] = text_cell(segments[segment_of_row[r]].heading);
  reading(files, chart.chart_name(), [&] {
    if (!segments.empty()) segments.back().sub_total = totals.sub_total();
    totals.finish();
  });
  chart.close();

  Table elements{"Elements", {"Element", "Heading", "TMU", "Hours", "Minutes", "Seconds"}, {}, {}};
  for (size_t s = 0; s < segments.size(); ++s) {
    elements.rows.push_back(with_conversions({text_cell(element_letter(s)), text_cell(segments[s].heading)},
                                             segments[s].sub_total));
  }
  elements.footer.push_back(with_conversions({TableCell{}, text_cell("TOTAL")}, totals.total()));
  tables.push_back(std::move(lines));
  tables.push_back(std::move(elements));
  tables.push_back(header_table(header));
}

// Summary: the rows and the grand total of the summary sheet.
void add_summary_table(frontend::FileTable& files, const std::string& project, std::vector<Table>& tables) {
  ObservationFiles sheet(files, project);
  if (!files.disk().exists(sheet.summary_name())) {
    throw ProjectFileError(frontend::error_message(sheet.summary_name(), frontend::err::kFileNotFound));
  }
  files.close_all();
  const long rows = reading(files, sheet.count_name(), [&] { return summary_rows(sheet.read_count()); });
  reading(files, sheet.summary_name(), [&] {
    files.open(kSummaryFileNumber, sheet.summary_name(), frontend::OpenMode::kRecord, kSummaryRecordLength);
  });
  Table summary{"Summary",
                {"Element", "Element description", "TMU required", "Leveled time (hours)", "Allowance (%)",
                 "Time plus allowance (hours)", "Occurrences per cycle", "Total time required (hours)"},
                {},
                {}};
  float grand_total = 0;
  for (long k = 1; k <= rows; ++k) {
    reading(
        files, sheet.summary_name(),
        [&] {
          const ElementSummary element = sheet.read_summary(k);
          const SummaryFigures f = summary_figures(element);
          grand_total = add_to_grand_total(grand_total, f.total_time_required);
          summary.rows.push_back({text_cell(element_letter(static_cast<size_t>(k - 1))), text(element.name),
                                  single_cell(f.tmu_required, kTmuFormat),
                                  single_cell(f.leveled_time, kHourFormat), integer_cell(f.allowance),
                                  single_cell(f.time_plus_allowance, kHourFormat),
                                  single_cell(f.occurrences_per_cycle, "0.00000"),
                                  single_cell(f.total_time_required, kHourFormat)});
        },
        k);
  }
  summary.footer.push_back({TableCell{}, text_cell("TOTAL"), TableCell{}, TableCell{}, TableCell{},
                            TableCell{}, TableCell{}, single_cell(grand_total, kHourFormat)});
  files.close_all();
  tables.push_back(std::move(summary));
}

// Record 1 of a record file, read as the interactive review reads it.
frontend::Record first_record(frontend::FileTable& files, const std::string& name, int number, int length) {
  return reading(files, name, [&] {
    files.close_all();
    files.open(number, name, frontend::OpenMode::kRecord, length);
    frontend::Record record = files.read_record(number, 1);
    files.close_all();
    return record;
  });
}

void add_field(Table& table, const std::string& label, TableCell value) {
  table.rows.push_back({text_cell(label), std::move(value)});
}

// Observation: every field of the observation sheet, one per row.
void add_observation_table(frontend::FileTable& files, const std::string& project,
                           std::vector<Table>& tables) {
  const std::string name = ObservationFiles(files, project).observation_name();
  const Observation o =
      decode_observation(first_record(files, name, kObservationFileNumber, kObservationRecordLength));
  Table table{"Observation", {"Field", "Value"}, {}, {}};
  add_field(table, "Part name", text(o.part_name));
  add_field(table, "Part number", text(o.part_number));
  add_field(table, "Department", text(o.department));
  add_field(table, "Operation", text(o.operation_name));
  add_field(table, "Operation number", text(o.operation_number));
  add_field(table, "Date", text(o.date));
  add_field(table, "Analyst", text(o.analyst));
  add_field(table, "Approved", text(o.approval));
  add_field(table, "Activity completions", stored_number(o.completions));
  add_field(table, "Per", text(o.duration));
  constexpr const char* kCategories[kCategoryCount] = {"Equipment",         "Tools",  "Materials",
                                                       "Material handling", "Safety", "Quality",
                                                       "Related analyses",  "Remarks"};
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int p = 0; p < 3; ++p) {
      add_field(table, std::string(kCategories[c]) + " " + std::to_string(p + 1),
                text(o.categories[static_cast<size_t>(c)][static_cast<size_t>(p)]));
    }
  }
  tables.push_back(std::move(table));
}

// Facilities: the six fields of the facilities review.
void add_facilities_table(frontend::FileTable& files, const std::string& project,
                          std::vector<Table>& tables) {
  const FacilitiesFields fields = decode_facilities(
      first_record(files, facilities_file_name(project), kFacilitiesFileNumber, kFacilitiesRecordLength));
  constexpr const char* kLabels[6] = {"City/State", "Facility", "Address", "Date", "Planner", "Telephone"};
  Table table{"Facilities", {"Field", "Value"}, {}, {}};
  for (size_t i = 0; i < fields.size(); ++i) add_field(table, kLabels[i], text(fields[i]));
  tables.push_back(std::move(table));
}

std::string chart_count_name(frontend::FileTable& files, const std::string& project) {
  return ChartFiles(files, project).count_name();
}

std::string summary_count_name(frontend::FileTable& files, const std::string& project) {
  return ObservationFiles(files, project).count_name();
}

std::string observation_file_name(frontend::FileTable& files, const std::string& project) {
  return ObservationFiles(files, project).observation_name();
}

std::string facilities_name(frontend::FileTable&, const std::string& project) {
  return facilities_file_name(project);
}

// A project file that makes tables of the export when it exists.
struct ExportedFile {
  std::string (*file)(frontend::FileTable&, const std::string& project);
  void (*add_tables)(frontend::FileTable&, const std::string& project, std::vector<Table>&);
  int named_at;  ///< its place among the files named when the project has none of them
};

// The tables in the order of the workbook's sheets.
constexpr ExportedFile kExportedFiles[] = {
    {chart_count_name, add_chart_tables, 1},            // Chart, Elements, Header
    {summary_count_name, add_summary_table, 3},         // Summary
    {observation_file_name, add_observation_table, 2},  // Observation
    {facilities_name, add_facilities_table, 0},         // Facilities
};

// "G.DTA, EC.DTA, OE.DTA, SC.DTA not found" for the project: none of its files exists.
std::string missing_files(frontend::FileTable& files, const std::string& project) {
  std::string names[std::size(kExportedFiles)];
  for (const ExportedFile& exported : kExportedFiles) {
    names[static_cast<size_t>(exported.named_at)] = exported.file(files, project);
  }
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list + " not found";
}

}  // namespace

std::vector<frontend::WorkbookChart> project_charts() {
  // The Elements table's columns: Element, Heading, TMU, ...
  return {{"Elements", "Element sub totals", 0, 2, "TMU"}};
}

std::string element_letter(size_t k) {
  std::string letters;
  for (size_t n = k + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string stored_text(const std::string& field) {
  std::string utf8 = frontend::cp437_to_utf8(field);
  utf8.erase(utf8.find_last_not_of(' ') + 1);
  return utf8;
}

std::vector<Table> project_tables(frontend::FileTable& files, const std::string& project) {
  if (!frontend::is_plain_file_name(project))
    throw ProjectFileError(frontend::path_separator_message(project));
  std::vector<Table> tables;
  for (const ExportedFile& exported : kExportedFiles) {
    if (files.disk().exists(exported.file(files, project))) exported.add_tables(files, project, tables);
  }
  if (tables.empty())
    throw ProjectFileError(project + ": no project files (" + missing_files(files, project) + ")");
  return tables;
}

Table history_table(const std::vector<JournalEntry>& entries) {
  Table table{"History",
              {"Entry", "Time (UTC)", "User", "Host", "Program", "Version", "Action", "Change", "Total TMU"}};
  for (const JournalEntry& e : entries) {
    table.rows.push_back({integer_cell(e.sequence), text_cell(e.time), text_cell(e.user), text_cell(e.host),
                          text_cell(e.program), text_cell(e.version), text_cell(action_name(e.action)),
                          text_cell(change_summary(e)),
                          e.total_tmu ? computed_cell(*e.total_tmu) : TableCell{}});
  }
  return table;
}

}  // namespace mtm
