#include "mtm/check_sheets.h"

#include "frontend/console/cp437.h"
#include "mtm/chart_file.h"

namespace mtm {

namespace {

constexpr size_t kPageWidth = 79;  // one short of the printer's wrap
constexpr size_t kMessageIndent = 8;

// UTF-8 text in the PC character set, '?' for a character it lacks.
std::string pc_text(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string character(utf8.substr(i, length));
    i += length;
    if (length == 1) {
      out += character;
      continue;
    }
    char byte = '?';
    for (int b = 0x80; b < 0x100; ++b) {
      const char candidate = static_cast<char>(b);
      if (frontend::cp437_to_utf8(std::string_view(&candidate, 1)) == character) byte = candidate;
    }
    out += byte;
  }
  return out;
}

// `text` in lines of at most kPageWidth characters, each after `indent` blanks; breaks at
// blanks where it can.
std::vector<std::string> wrapped(const std::string& text, size_t indent) {
  const size_t width = kPageWidth - indent;
  std::vector<std::string> lines;
  size_t start = 0;
  while (text.size() - start > width) {
    size_t cut = text.rfind(' ', start + width);
    if (cut == std::string::npos || cut <= start) cut = start + width;
    lines.push_back(std::string(indent, ' ') + text.substr(start, cut - start));
    start = text[cut] == ' ' ? cut + 1 : cut;
  }
  lines.push_back(std::string(indent, ' ') + text.substr(start));
  return lines;
}

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "RECORD  ELEMENT HAND   RULE" in columns.
std::string finding_heading(const Finding& f) {
  const std::string record = std::to_string(f.record);
  return std::string(record.size() < 6 ? 6 - record.size() : 0, ' ') + record + "  " + padded(f.element, 8) +
         padded(std::string(f.hand ? hand_name(*f.hand) : "-"), 7) + std::string(rule_id(f.rule));
}

}  // namespace

std::optional<std::vector<Finding>> project_findings(frontend::FileTable& files, const std::string& project,
                                                     const MotionCard* card) {
  ChartFiles chart(files, project);
  if (!files.disk().exists(chart.count_name())) return std::nullopt;
  const long n = read_checked_chart_count(files, project);
  chart.open_chart_file();
  std::vector<StoredLine> lines;
  for (long k = 2; k <= n; ++k) lines.push_back({k, decode_line(chart.read(k))});
  files.close_all();
  return check_chart(lines, card);
}

void add_checks_table(std::vector<frontend::Table>& tables, frontend::FileTable& files,
                      const std::string& project, const MotionCard* card) {
  const std::optional<std::vector<Finding>> findings = project_findings(files, project, card);
  if (findings && (card != nullptr || !findings->empty())) tables.push_back(checks_table(*findings));
}

frontend::Table checks_table(const std::vector<Finding>& findings) {
  frontend::Table table{"Checks", {"record", "element", "hand", "rule", "message"}};
  for (const Finding& f : findings) {
    table.rows.push_back({frontend::integer_cell(f.record), frontend::text_cell(f.element),
                          f.hand ? frontend::text_cell(hand_name(*f.hand)) : frontend::TableCell{},
                          frontend::text_cell(rule_id(f.rule)), frontend::text_cell(f.message)});
  }
  return table;
}

void print_checks_page(frontend::Printer& printer, const std::string& project,
                       const std::vector<Finding>& findings, const std::optional<std::string>& card_file) {
  printer.end_line();
  printer.print_line(pc_text("             CHECKS OF THE MTM ELEMENT ANALYSIS FOR PROJECT: " + project));
  for (const std::string& line : wrapped(
           pc_text(card_file ? "DATA CARD: " + *card_file : "NO DATA CARD: THE CARD RULES ARE NOT RUN"), 13))
    printer.print_line(line);
  printer.end_line();
  if (findings.empty()) {
    printer.print_line("NO FINDINGS");
    return;
  }
  printer.print_line("RECORD  ELEMENT HAND   RULE");
  for (const Finding& f : findings) {
    printer.print_line(finding_heading(f));
    for (const std::string& line : wrapped(pc_text(f.message), kMessageIndent)) printer.print_line(line);
  }
}

}  // namespace mtm
