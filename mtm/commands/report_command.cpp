#include "mtm/commands/report_command.h"

#include <functional>
#include <memory>
#include <optional>

#include "frontend/console/console.h"
#include "frontend/console/errors.h"
#include "frontend/console/scripted_terminal.h"
#include "frontend/files/files.h"
#include "frontend/files/printer.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/pages/drawn_sheets.h"
#include "frontend/pages/page_formats.h"
#include "frontend/pages/paper.h"
#include "frontend/pages/pdf_pages_plugin.h"
#include "mtm/change_journal.h"
#include "mtm/chart_file.h"
#include "mtm/chart_reading.h"
#include "mtm/chart_review.h"
#include "mtm/check_sheets.h"
#include "mtm/commands/history_command.h"
#include "mtm/commands/project_operand.h"
#include "mtm/facilities.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"
#include "mtm/result_page.h"
#include "mtm/simo_chart.h"
#include "mtm/simo_drawing.h"
#include "mtm/summary_review.h"

namespace mtm {

namespace {

using frontend::Key;

constexpr frontend::CommandOption kOptions[] = {
    {"result", 0, "",
     "a page of the result: the elements with their TMU and minutes, the total in TMU, hours, minutes and "
     "seconds, and from the summary sheet, where it exists, the allowances, the time per cycle and the "
     "pieces per hour"},
    {"chart", 0, "", "the chart printout of the chart review"},
    {"summary", 0, "", "the printouts of the observation sheet and of the summary sheet"},
    {"facilities", 0, "",
     "a page of the facilities record, laid out as its review screen (the program prints no facilities "
     "printout of its own)"},
    {"simo", 0, "",
     "the simultaneous-motion chart: both hands' motions as bars on a TMU scale, element by element (a "
     "drawing: in a PDF, or alone as .svg or .png)"},
    {"checks", 0, "",
     "a page of the chart checks' findings, as mtmanal check lists them without a data card (the card "
     "rules are not run)"},
    {"history", 0, "",
     "the change history: the change journal's entries whose changes are in the files, one line each as "
     "mtmanal history lists them; alone or with the others, not part of --all"},
    {"all", 0, "",
     "every report whose project files all exist, in the order above; those left out are named on standard "
     "error"},
    {"output", 'o', "FILE",
     "the file to write; .pdf or .txt chooses the format (.svg or .png for --simo alone)"},
    frontend::kPaperOption,
};

// A disk that remembers the last file read (or that failed to open), to name it when
// something fails. A file merely opened is not named: readers open the next file before
// they judge what they read from the last one.
class WatchedDisk : public frontend::Disk {
 public:
  explicit WatchedDisk(frontend::Disk& disk) : disk_(disk) {}

  std::unique_ptr<frontend::DiskFile> open(const std::string& name, frontend::OpenHow how) override {
    const std::string resolved = disk_.resolve(name);
    try {
      return std::make_unique<WatchedFile>(disk_.open(name, how), resolved, last_);
    } catch (const frontend::RunError&) {
      last_ = resolved;
      throw;
    }
  }
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override {
    last_ = disk_.resolve(name);
    disk_.replace(name, bytes);
  }
  void remove(const std::string& name) override {
    last_ = disk_.resolve(name);
    disk_.remove(name);
  }
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }

  const std::string& last_file() const { return last_; }

 private:
  class WatchedFile : public frontend::DiskFile {
   public:
    WatchedFile(std::unique_ptr<frontend::DiskFile> file, std::string name, std::string& last)
        : file_(std::move(file)), name_(std::move(name)), last_(last) {}
    size_t read_at(uint64_t offset, uint8_t* data, size_t size) override {
      last_ = name_;
      return file_->read_at(offset, data, size);
    }
    void write_at(uint64_t offset, const uint8_t* data, size_t size) override {
      last_ = name_;
      file_->write_at(offset, data, size);
    }
    uint64_t size() override { return file_->size(); }
    void truncate(uint64_t size) override { file_->truncate(size); }
    void sync() override { file_->sync(); }

   private:
    std::unique_ptr<frontend::DiskFile> file_;
    std::string name_;
    std::string& last_;
  };

  frontend::Disk& disk_;
  std::string last_;
};

// A drawing among the forms: it comes after the first `after_forms` forms.
struct DrawnSection {
  size_t after_forms;
  SimoChart chart;
};

// One project's files read only, a console nobody sees and a printer onto paper: the
// reviews run here as they run in the program. The drawings go beside the paper.
struct HeadlessProject {
  HeadlessProject(frontend::Disk& disk, const std::string& project, frontend::SheetSize sheet_size)
      : read_only(disk),
        chart_view(read_only, project),
        watched(chart_view),
        files(watched),
        printer(paper),
        session{rt, project},
        sheet(sheet_size) {}

  /// Runs a review with its key script; the script running out is a failure.
  void review(const std::function<void(frontend::ScriptedTerminal&)>& script,
              const std::function<Next(MtmSession&)>& dialogue) {
    terminal.clear();
    script(terminal);
    dialogue(session);
    files.close_all();
  }

  frontend::ReadOnlyDisk read_only;
  ChartReadingDisk chart_view;  ///< one chart for every page, whatever another instance writes meanwhile
  WatchedDisk watched;
  frontend::ScriptedTerminal terminal;
  frontend::StoppedClock clock;
  frontend::Console console{terminal, clock};
  frontend::FileTable files;
  frontend::Paper paper;
  frontend::Printer printer;
  frontend::Runtime rt{mtmanal_profile(), console, files, printer, nullptr};
  MtmSession session;
  frontend::SheetSize sheet;
  std::vector<DrawnSection> drawings;
};

// A pause takes any key; the line editor ignores a function key, so spare pause keys
// before an answer change nothing.
constexpr Key kPauseKey = frontend::key::kF1;

// The chart review pauses at most once for each chart line (a segment closing or a screen
// page end), once before the printout and twice at the totals; a chart has at most
// kMaxChartRecordNumber records.
constexpr size_t kMostChartPauses = kMaxChartRecordNumber + 3;

void chart_report(HeadlessProject& p) {
  read_checked_chart_count(p.files, p.session.project);
  p.review(
      [](frontend::ScriptedTerminal& t) {
        t.type("Y\r");
        t.press(kPauseKey, kMostChartPauses);
        t.type("N\r");
      },
      run_chart_review);
}

// One half of the summary review: printouts on, the half chosen, its two pauses, and back
// to the main menu with no printout.
void summary_review_half(HeadlessProject& p, const char* choice) {
  p.review(
      [choice](frontend::ScriptedTerminal& t) {
        t.type(std::string("Y\r") + choice + "\r");
        t.press(kPauseKey, 2);
        t.type("\r3\r");
      },
      run_summary_review);
}

// The observation sheet and the summary sheet, each on forms of its own.
void observation_and_summary_report(HeadlessProject& p) {
  summary_review_half(p, "1");
  p.paper.next_form();
  summary_review_half(p, "2");
}

struct ChartRecords {
  ChartHeader header;
  std::vector<ChartLine> lines;  ///< records 2 to N
};

// The chart's header and lines as the review reads them.
ChartRecords read_chart(HeadlessProject& p) {
  const long n = read_checked_chart_count(p.files, p.session.project);
  ChartFiles chart(p.files, p.session.project);
  chart.open_chart_file();
  ChartRecords records{decode_header(chart.read(1)), {}};
  for (long k = 2; k <= n; ++k) records.lines.push_back(decode_line(chart.read(k)));
  p.files.close_all();
  return records;
}

void simo_report(HeadlessProject& p) {
  const ChartRecords chart = read_chart(p);
  p.drawings.push_back({p.paper.pages().size(),
                        simo_chart(simo_title(p.session.project, chart.header), chart.lines, p.sheet)});
}

// The summary sheet's rows and grand total, read as the summary review reads them.
SheetResult read_sheet(HeadlessProject& p) {
  ObservationFiles sheet(p.files, p.session.project);
  p.files.close_all();
  const long rows = summary_rows(sheet.read_count());
  p.files.open(kSummaryFileNumber, sheet.summary_name(), frontend::OpenMode::kRecord, kSummaryRecordLength);
  SheetResult result;
  for (long k = 1; k <= rows; ++k) {
    const ElementSummary element = sheet.read_summary(k);
    const SummaryFigures f = summary_figures(element);
    result.grand_total = add_to_grand_total(result.grand_total, f.total_time_required);
    result.rows.emplace_back(element.name, f);
  }
  p.files.close_all();
  return result;
}

void result_report(HeadlessProject& p) {
  const ChartRecords chart = read_chart(p);
  const ObservationFiles files(p.files, p.session.project);
  std::optional<SheetResult> sheet;
  if (p.watched.exists(files.count_name()) && p.watched.exists(files.summary_name())) sheet = read_sheet(p);
  print_result_page(p.printer, p.session.project, chart.header, chart_elements(chart.lines), sheet);
}

void facilities_report(HeadlessProject& p) {
  const FacilitiesFields fields = read_facilities(p.files, p.session.project);
  p.files.close_all();
  print_facilities_page(p.printer, p.session.project, fields);
}

// The findings of the chart checks (no card) on a page of their own.
void checks_report(HeadlessProject& p) {
  read_checked_chart_count(p.files, p.session.project);
  const std::optional<std::vector<Finding>> findings = project_findings(p.files, p.session.project, nullptr);
  print_checks_page(p.printer, p.session.project, findings.value_or(std::vector<Finding>{}), std::nullopt);
}

// The change journal's entries whose changes are in the files, one line each as history
// lists them (a line longer than the form wraps as every printout's does); a project
// without a journal has none.
void history_report(HeadlessProject& p) {
  p.printer.print_line("CHANGE HISTORY OF PROJECT " + p.session.project);
  p.printer.end_line();
  const std::vector<JournalEntry> entries = entries_in_files(p.watched, p.session.project);
  if (entries.empty()) p.printer.print_line("NO CHANGES JOURNALLED");
  for (const JournalEntry& entry : entries) {
    const std::string line = history_line(entry);
    p.printer.print_line(std::string_view(line).substr(0, line.size() - 1));
  }
}

struct Report {
  const char* option;  ///< the option that asks for it
  const char* name;    ///< what it is called when it is left out (none: it goes with the chart, named)
  void (*print)(HeadlessProject&);
  bool drawn;                                           ///< a drawing, not a printout: not in a text output
  std::vector<std::string> (*files)(HeadlessProject&);  ///< the project files it reads, every one
  bool in_all = true;                                   ///< printed by --all when its files are there
};

std::vector<std::string> chart_files(HeadlessProject& p) {
  const ChartFiles chart(p.files, p.session.project);
  return {chart.count_name(), chart.chart_name()};
}

std::vector<std::string> observation_files(HeadlessProject& p) {
  const ObservationFiles files(p.files, p.session.project);
  return {files.observation_name(), files.summary_name(), files.count_name()};
}

std::vector<std::string> facilities_files(HeadlessProject& p) {
  return {facilities_file_name(p.session.project)};
}

std::vector<std::string> history_files(HeadlessProject& p) {
  return {journal_file_name(p.session.project)};
}

// In the order they are printed.
constexpr Report kReports[] = {
    {"result", nullptr, result_report, false, chart_files},
    {"chart", "the chart", chart_report, false, chart_files},
    {"simo", "the simultaneous-motion chart", simo_report, true, chart_files},
    {"checks", nullptr, checks_report, false, chart_files},
    {"summary", "the observation and summary sheets", observation_and_summary_report, false,
     observation_files},
    {"facilities", "the facilities page", facilities_report, false, facilities_files},
    {"history", nullptr, history_report, false, history_files, false},
};

// The files of a report that are not there, as the disk names them.
std::vector<std::string> missing_files(HeadlessProject& p, const Report& report) {
  std::vector<std::string> missing;
  for (const std::string& name : report.files(p)) {
    if (!p.watched.exists(name)) missing.push_back(p.watched.resolve(name));
  }
  return missing;
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

struct ReportRequest {
  std::string project;
  std::string output;
  frontend::ParsedArguments args;
};

// Throws UsageError for arguments that do not make a report request.
ReportRequest read_request(const std::vector<std::string>& args) {
  ReportRequest request;
  request.args = frontend::parse_arguments(args, kOptions);
  request.project = project_operand(request.args);
  bool chosen = request.args.has("all");
  for (const Report& report : kReports) chosen = chosen || request.args.has(report.option);
  if (!chosen)
    throw frontend::UsageError(
        "no report chosen (--result, --chart, --simo, --checks, --summary, --facilities, --history or "
        "--all)");
  request.output = request.args.value_or("output", "");
  if (request.output.empty()) throw frontend::UsageError("no output file named (-o FILE.pdf or -o FILE.txt)");
  bool others = request.args.has("all");
  for (const Report& report : kReports) others = others || (!report.drawn && request.args.has(report.option));
  const bool simo = request.args.has("simo");
  const auto page_format = frontend::page_format_of(request.output);
  if (simo && !others && !frontend::drawing_format_of(request.output)) {
    throw frontend::UsageError("the simultaneous-motion chart's file must end in .pdf, .svg or .png");
  }
  if (others && !page_format) {
    throw frontend::UsageError(simo && frontend::drawing_format_of(request.output)
                                   ? "an .svg or .png file holds the simultaneous-motion chart alone"
                                   : "the output file must end in .pdf or .txt");
  }
  if (simo && page_format == frontend::PageFormat::kText) {
    throw frontend::UsageError(
        "the simultaneous-motion chart is a drawing: it needs a .pdf, .svg or .png file");
  }
  return request;
}

// The reports to print: each one asked for by name, and with --all each other one whose
// files are all there; a report --all leaves out is told on `err` with the files it
// lacks. Throws CommandFailure when --all leaves nothing.
std::vector<const Report*> chosen_reports(HeadlessProject& project, const frontend::ParsedArguments& args,
                                          bool text, std::ostream& err) {
  const bool all = args.has("all");
  std::vector<const Report*> chosen;
  std::vector<std::string> left_out;
  bool any_file = false;
  for (const Report& report : kReports) {
    if (!report.in_all && !args.has(report.option)) continue;
    const std::vector<std::string> missing = missing_files(project, report);
    any_file = any_file || missing.size() < report.files(project).size();
    if (all && text && report.drawn) {
      continue;  // a drawing: a section of a PDF only
    } else if (args.has(report.option) || (all && missing.empty())) {
      chosen.push_back(&report);
    } else if (all && report.name != nullptr) {
      left_out.push_back(std::string("left out ") + report.name + ": " + listed(missing) +
                         (missing.size() == 1 ? " does" : " do") + " not exist");
    }
  }
  if (!any_file && chosen.empty()) {
    throw frontend::CommandFailure(project.session.project + ": no project files found");
  }
  for (const std::string& note : left_out) err << "mtmanal report: " << note << "\n";
  if (chosen.empty())
    throw frontend::CommandFailure(project.session.project + ": no report has all its files");
  return chosen;
}

// Prints the chosen reports onto the project's paper, each from the top of a form.
void print_reports(HeadlessProject& project, const std::vector<const Report*>& reports) {
  for (const Report* report : reports) {
    project.paper.next_form();
    report->print(project);
  }
}

// The forms and the drawings in the order they were made, numbered through.
std::string drawn_document(const HeadlessProject& project, frontend::DrawingFormat format,
                           const frontend::PdfInfo& info) {
  const std::vector<frontend::PaperPage> pages = project.paper.pages();
  size_t count = pages.size();
  for (const DrawnSection& d : project.drawings) count += d.chart.pages.size();
  std::vector<frontend::SheetDrawer> sheets;
  size_t form = 0;
  const auto forms_until = [&](size_t end) {
    for (; form < end && form < pages.size(); ++form)
      sheets.push_back(
          frontend::pdf_pages_plugin().form_sheet(pages[form], sheets.size() + 1, count, project.sheet));
  };
  for (const DrawnSection& d : project.drawings) {
    forms_until(d.after_forms);
    for (frontend::SheetDrawer& sheet : simo_sheets(d.chart, sheets.size() + 1, count))
      sheets.push_back(std::move(sheet));
  }
  forms_until(pages.size());
  return frontend::pdf_pages_plugin().drawn_sheets(sheets, format, project.sheet, info,
                                                   frontend::kPngPixelsPerPoint);
}

}  // namespace

frontend::Command report_command(frontend::CommandFunction run) {
  return {"report",
          "PROJECT (--result|--chart|--simo|--checks|--summary|--facilities|--all) [--history] -o "
          "FILE.pdf|FILE.txt [--paper a4|letter]",
          "Prints a project's reports into a PDF or UTF-8 text, laid out on pages as the printer puts them "
          "on forms.",
          kOptions,
          run,
          "The pages are 80 columns and 66 lines. Each report begins a page, and so does each page the chart "
          "printout ends with its PAGE footer; a printout page longer than 66 lines runs on over the next. "
          "The PDF has one sheet of A4 or US Letter to a page, \"page k of n\" in its bottom margin. No data "
          "file is opened for writing."};
}

int run_report_command(const std::vector<std::string>& args, frontend::CommandFiles& files, std::ostream& err,
                       const frontend::SystemPaper& system) {
  const ReportRequest request = read_request(args);
  const frontend::PaperSize paper_size = frontend::chosen_paper_size(request.args, system);
  refuse_path_separator(request.project, SeparatorRefusal::kFailure);
  const std::unique_ptr<frontend::Disk> disk = files.current_directory();
  const auto project =
      std::make_unique<HeadlessProject>(*disk, request.project, frontend::sheet_size(paper_size));
  const bool text = frontend::page_format_of(request.output) == frontend::PageFormat::kText;
  try {
    print_reports(*project, chosen_reports(*project, request.args, text, err));
  } catch (const frontend::RunError& e) {
    const std::string& file = project->watched.last_file();
    throw frontend::CommandFailure(frontend::error_message(file.empty() ? request.project : file, e.code()));
  }
  const frontend::PageOutput output{{"MTM reports for project " + request.project, "mtmanal report"},
                                    paper_size};
  if (text) {
    frontend::write_pages(files, request.output, project->paper.pages(), output);
  } else {
    files.write_whole(request.output,
                      drawn_document(*project, *frontend::drawing_format_of(request.output), output.info));
  }
  return frontend::kExitSuccess;
}

}  // namespace mtm
