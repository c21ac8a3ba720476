#include "frontend/tables/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace frontend {

namespace {

constexpr double kMinimumWidth = 6;
constexpr double kMaximumWidth = 60;

// Characters of a UTF-8 text: bytes that do not continue a sequence.
size_t characters(const std::string& text) {
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The characters a number takes in its format: the integer digits, the sign, the point
// and the format's decimals; in the general format its decimal form.
size_t shown_width(const TableCell& cell) {
  if (cell.kind != TableCell::Kind::kNumber) return characters(cell.text);
  const size_t point = cell.format.find('.');
  if (cell.format.empty() || !std::isfinite(cell.number)) return std::min<size_t>(cell.text.size(), 11);
  const double whole = std::floor(std::fabs(cell.number));
  size_t width = whole < 10 ? 1 : static_cast<size_t>(std::log10(whole)) + 1;
  if (cell.number < 0) ++width;
  if (point != std::string::npos) width += cell.format.size() - point;
  return width;
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

class Workbook {
 public:
  // The library's scratch files go into `scratch` (the system's temporary folder when empty).
  Workbook(const std::filesystem::path& path, const std::filesystem::path& scratch)
      : scratch_(scratch.string()), book_(open(path, scratch_)) {
    if (book_ == nullptr) throw std::runtime_error("cannot start a workbook");
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
  }
  ~Workbook() {
    if (book_ != nullptr) lxw_workbook_free(book_);  // after a failure: nothing more is written
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  void set_info(const WorkbookInfo& info) {
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(info.title.c_str());
    properties.comments = const_cast<char*>(info.comments.c_str());
    check(workbook_set_properties(book_, &properties));
  }

  void add(const Table& table, const std::vector<WorkbookChart>& charts) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, table.name.c_str());
    if (sheet == nullptr) throw std::runtime_error("cannot add the sheet " + table.name);
    for (size_t c = 0; c < table.header.size(); ++c) {
      check(worksheet_write_string(sheet, 0, column(c), table.header[c].c_str(), bold_));
    }
    const std::vector<TableRow> rows = written_rows(table);
    for (size_t r = 0; r < rows.size(); ++r) {
      const lxw_row_t row = static_cast<lxw_row_t>(r + 1);
      for (size_t c = 0; c < rows[r].size(); ++c) write(sheet, row, column(c), rows[r][c]);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    const size_t columns = std::max(table.header.size(), widest_row(rows));
    for (size_t c = 0; c < columns; ++c) {
      check(worksheet_set_column(sheet, column(c), column(c), column_width(table, c), nullptr));
    }
    set_up_page_and_filter(sheet, table);
    for (const WorkbookChart& chart : charts) {
      if (chart.table == table.name && !table.rows.empty()) insert_chart(sheet, table, chart, columns);
    }
  }

  void close() {
    lxw_workbook* book = book_;
    book_ = nullptr;
    check(workbook_close(book));
  }

 private:
  static lxw_col_t column(size_t c) { return static_cast<lxw_col_t>(c); }

  static lxw_workbook* open(const std::filesystem::path& path, std::string& scratch) {
    lxw_workbook_options options{};
    if (!scratch.empty()) options.tmpdir = scratch.data();
    return workbook_new_opt(path.c_str(), &options);
  }

  static size_t widest_row(const std::vector<TableRow>& rows) {
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    return widest;
  }

  // Printed landscape, one page wide with the header row on every page; the header and the
  // data rows (not the footer) under an autofilter.
  static void set_up_page_and_filter(lxw_worksheet* sheet, const Table& table) {
    worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    check(worksheet_repeat_rows(sheet, 0, 0));
    if (table.header.empty()) return;
    check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.rows.size()),
                               column(table.header.size() - 1)));
  }

  // A clustered bar chart of the data rows, its top left corner two columns right of the table.
  void insert_chart(lxw_worksheet* sheet, const Table& table, const WorkbookChart& wanted, size_t columns) {
    lxw_chart* chart = workbook_add_chart(book_, LXW_CHART_BAR);
    if (chart == nullptr) throw std::runtime_error("cannot add the chart " + wanted.title);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (series == nullptr) throw std::runtime_error("cannot add the chart " + wanted.title);
    const lxw_row_t last = static_cast<lxw_row_t>(table.rows.size());
    chart_series_set_categories(series, table.name.c_str(), 1, column(wanted.categories), last,
                                column(wanted.categories));
    chart_series_set_values(series, table.name.c_str(), 1, column(wanted.values), last,
                            column(wanted.values));
    chart_title_set_name(chart, wanted.title.c_str());
    chart_axis_set_name(chart->x_axis, wanted.value_axis.c_str());  // a bar chart's values run along x
    chart_axis_set_reverse(chart->y_axis);                          // the first row at the top
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    check(worksheet_insert_chart(sheet, 1, column(columns + 1), chart));
  }

  void write(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const TableCell& cell) {
    switch (cell.kind) {
      case TableCell::Kind::kEmpty: return;
      case TableCell::Kind::kText:
        if (!cell.text.empty()) check(worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr));
        return;
      case TableCell::Kind::kNumber:
        check(worksheet_write_number(sheet, row, col, cell.number, number_format(cell.format)));
        return;
    }
  }

  lxw_format* number_format(const std::string& format) {
    if (format.empty()) return nullptr;
    lxw_format*& found = formats_[format];
    if (found == nullptr) {
      found = workbook_add_format(book_);
      format_set_num_format(found, format.c_str());
    }
    return found;
  }

  std::string scratch_;  // the library keeps the pointer for the life of the workbook
  lxw_workbook* book_;
  lxw_format* bold_;
  std::map<std::string, lxw_format*> formats_;
};

}  // namespace

double column_width(const Table& table, size_t column) {
  size_t widest = column < table.header.size() ? characters(table.header[column]) : 0;
  for (const auto& row : table.rows) {
    if (column < row.size()) widest = std::max(widest, shown_width(row[column]));
  }
  // A footer's texts (a note) run on into the empty cells beside them; its numbers count.
  for (const auto& row : table.footer) {
    if (column < row.size() && row[column].kind == TableCell::Kind::kNumber)
      widest = std::max(widest, shown_width(row[column]));
  }
  return std::clamp(static_cast<double>(widest) + 1, kMinimumWidth, kMaximumWidth);
}

void write_xlsx(const std::filesystem::path& path, const std::vector<Table>& tables, const WorkbookInfo& info,
                const std::vector<WorkbookChart>& charts, const std::filesystem::path& scratch) {
  Workbook book(path, scratch);
  book.set_info(info);
  for (const Table& table : tables) book.add(table, charts);
  book.close();
}

}  // namespace frontend
