#pragma once
// A project's data as tables for a spreadsheet: Chart, Elements (with the totals) and
// Header (field, value: the six header fields) from the chart files, Summary from the
// element summary and summary count files, Observation from the observation file,
// Facilities from the facilities file; a table only where its file exists. The line TMU,
// limiting hands, sub totals, totals and summary figures come from the review's and the
// summary sheet's own computations. Stored text comes as UTF-8 from the PC character set,
// trailing blanks removed.

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/files/files.h"
#include "frontend/tables/table.h"
#include "frontend/tables/xlsx_workbook.h"
#include "mtm/journal_entry.h"

namespace mtm {

/// A project file that cannot be exported; the message names the file and the reason.
class ProjectFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The tables of `project`, read through `files` (whose disk ought to refuse writes: the
/// readers open record files in their usual mode). Throws ProjectFileError for a file that
/// cannot be read, holds numbers the review or the sheet refuses, or when the project has
/// none of its files.
std::vector<frontend::Table> project_tables(frontend::FileTable& files, const std::string& project);

/// The sheet History: one row per change journal entry (sequence, time, user, host, program,
/// version, action, what changed, the chart's total TMU after a chart change).
frontend::Table history_table(const std::vector<JournalEntry>& entries);

/// The workbook's charts of the tables: a bar chart of the element sub totals (TMU) on the
/// Elements sheet, one bar for each element labelled by its letter.
std::vector<frontend::WorkbookChart> project_charts();

/// The letter of the k-th element segment of a chart (k from 0): A to Z, then AA, AB, ...
std::string element_letter(size_t k);

/// A stored text field as UTF-8: PC characters as their glyphs, trailing blanks (and the
/// zero bytes of records never written) removed.
std::string stored_text(const std::string& field);

}  // namespace mtm
