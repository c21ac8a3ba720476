// The terminal benchmark: whole mtmanal sessions typed ahead on a pseudo-terminal beside
// tty_echo reading the same keys, the start-up to the first complete screen beside a
// one-screen ncurses program, the key echo at a prompt beside tty_echo's, and the commands
// from start to end beside `true` (the workbook export beside a small C program writing the
// same cells with libxlsxwriter). Two parts are run only when named: disk-load, the
// longest session beside tty_echo while dd writes 1 GiB again and again on the same disk,
// and print-pdf, the peak memory of print-pdf on printer files of 1, 10 and 100 MB beside
// the 32 MB it should stay under. It reports figures and their ratios; it fails only when a
// session or a command does not do what it should.
//
// Usage: terminal_bench [--lines 100,300,998] [--echo-keys 200] [--command-runs 41]
//                       [--parts sessions,startup,echo,commands[,disk-load][,print-pdf]]
//                       [--load-runs 5] [--pdf-sizes 1,10,100] [--mtmanal PATH] [--statanal PATH]
//                       [--echo PATH] [--xlsx-reference PATH] [--compare-with OTHER_MTMANAL]
// With --compare-with, each session, the CSV export and print-pdf are also run by the other
// build of mtmanal, and every file the two leave must be the same byte for byte (a PDF but
// for its creation date).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "project_fixture.h"
#include "terminal_bench/command_runs.h"
#include "terminal_bench/disk_load.h"
#include "terminal_bench/pty_session.h"
#include "terminal_bench/session_keys.h"

namespace {

namespace fs = std::filesystem;
using terminal_bench::BenchClock;
using terminal_bench::Finished;
using terminal_bench::PtyProgram;

struct Options {
  std::vector<int> lines{100, 300, 998};
  int echo_keys = 200;
  int startups = 21;
  int command_runs = 41;
  std::string parts = "sessions,startup,echo,commands";
  int load_runs = 5;
  std::vector<int> pdf_sizes{1, 10, 100};
  std::string mtmanal = DESK_MTMANAL_PATH;
  std::string statanal = DESK_STATANAL_PATH;
  std::string echo = DESK_TTY_ECHO_PATH;
  std::string xlsx_reference = DESK_XLSX_REFERENCE_PATH;
  std::string compare_with;
};

// A fresh directory with the colour text screen chosen, removed at the end.
class Project {
 public:
  Project() {
    char name[] = "/tmp/terminal_bench_XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    path_ = name;
    std::ofstream(path_ / "CONFIG.DTA", std::ios::binary) << "0\r\n";
  }
  ~Project() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string path() const { return path_.string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(path_)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  std::string text(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  long size(const std::string& name) const {
    std::error_code e;
    const auto n = fs::file_size(path_ / name, e);
    return e ? -1 : static_cast<long>(n);
  }

 private:
  fs::path path_;
};

struct Run {
  double wall = 0;
  size_t bytes = 0;
  long peak_kb = 0;
  double cpu = 0;
};

double seconds_since(BenchClock::time_point t) {
  return std::chrono::duration<double>(BenchClock::now() - t).count();
}

Run type_ahead(const std::vector<std::string>& argv, const Project& project, const std::string& keys,
               bool& ok) {
  PtyProgram program(argv, project.path());
  if (!program.wait_for_raw_mode(10)) ok = false;
  const Finished f = program.type_and_wait(keys);
  Run r{seconds_since(program.started()), program.output_bytes(), f.peak_rss_kb, f.cpu_seconds};
  if (!WIFEXITED(f.status) || WEXITSTATUS(f.status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", argv[0].c_str(), f.status);
    ok = false;
  }
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The other build's session leaves the same files with the same bytes.
bool same_files(const Options& o, const Project& ours, const std::string& keys) {
  bool ok = true;
  Project theirs;
  type_ahead({o.compare_with}, theirs, keys, ok);
  if (ours.names() != theirs.names()) {
    std::fprintf(stderr, "the two builds leave different files\n");
    return false;
  }
  for (const std::string& name : ours.names()) {
    if (ours.text(name) != theirs.text(name)) {
      std::fprintf(stderr, "%s differs from the other build's\n", name.c_str());
      ok = false;
    }
  }
  return ok;
}

bool report_sessions(const Options& o) {
  bool ok = true;
  std::printf("Typed-ahead sessions (start-up, chart entry, review with printout, summarization, quit)\n");
  std::printf("%6s %7s | %9s %10s %8s %7s | %9s %10s %8s | %6s %6s %9s\n", "lines", "keys", "wall ms",
              "tty bytes", "peak KB", "ms/line", "echo ms", "echo bytes", "peak KB", "wall x", "bytes x",
              "LPT1 bytes");
  for (int lines : o.lines) {
    const std::string keys = terminal_bench::session_keys(lines);
    Project project;
    const Run m = type_ahead({o.mtmanal}, project, keys, ok);
    const std::string count = project.text(std::string(terminal_bench::kSessionProject) + "EC.DTA");
    if (count != std::to_string(lines + 1) + "\r\n") {
      std::fprintf(stderr, "the chart of %d lines holds the count '%s'\n", lines, count.c_str());
      ok = false;
    }
    if (!o.compare_with.empty()) ok = same_files(o, project, keys) && ok;
    Project echo_dir;
    const Run e = type_ahead({o.echo, std::to_string(keys.size())}, echo_dir, keys, ok);
    std::printf("%6d %7zu | %9.1f %10zu %8ld %7.3f | %9.1f %10zu %8ld | %6.2f %6.2f %9ld\n", lines,
                keys.size(), m.wall * 1e3, m.bytes, m.peak_kb, m.wall * 1e3 / lines, e.wall * 1e3, e.bytes,
                e.peak_kb, m.wall / e.wall, static_cast<double>(m.bytes) / static_cast<double>(e.bytes),
                project.size("LPT1.TXT"));
  }
  return ok;
}

// Seconds from the start until `ready` has been drawn; the program is then ended.
double startup(const std::vector<std::string>& argv, const std::string& ready, bool& ok) {
  Project project;
  PtyProgram program(argv, project.path());
  if (!program.wait_for_text(ready, 10)) ok = false;
  const double t = seconds_since(program.started());
  program.terminate();
  return t;
}

bool report_startup(const Options& o) {
  bool ok = true;
  std::vector<double> ours;
  std::vector<double> reference;
  for (int i = 0; i < o.startups; ++i) {
    ours.push_back(startup({o.mtmanal}, "Press any key when ready", ok));
    reference.push_back(startup({o.echo, "--screen"}, "ONE SCREEN READY", ok));
  }
  const double a = median(ours);
  const double b = median(reference);
  std::printf(
      "Start-up to the first complete screen (median of %d): mtmanal %.2f ms, one-screen program %.2f ms, "
      "ratio %.2f\n",
      o.startups, a * 1e3, b * 1e3, a / b);
  return ok;
}

// Median seconds from a printable key to the first byte of its echo.
double echo_median(PtyProgram& program, int keys, bool& ok) {
  std::vector<double> latencies;
  for (int i = 0; i < keys; ++i) {
    const double t = program.echo_latency(static_cast<char>('A' + i % 26), 5);
    if (t < 0) {
      ok = false;
      break;
    }
    latencies.push_back(t);
    program.wait_until_quiet(5);
  }
  return median(latencies);
}

bool report_echo(const Options& o) {
  bool ok = true;
  Project project;
  PtyProgram ours({o.mtmanal}, project.path());
  if (!ours.wait_for_raw_mode(10)) ok = false;
  ours.type("  N\r");  // the title screens, no introduction: the project-name prompt
  if (!ours.wait_for_text("ENTER PROJECT NAME", 10)) ok = false;
  ours.wait_until_quiet(50);
  const double a = echo_median(ours, o.echo_keys, ok);
  ours.terminate();

  Project echo_dir;
  PtyProgram reference({o.echo, "1000000"}, echo_dir.path());
  if (!reference.wait_for_raw_mode(10)) ok = false;
  reference.wait_until_quiet(50);
  const double b = echo_median(reference, o.echo_keys, ok);
  reference.terminate();
  std::printf("Key echo at a prompt (median of %d keys): mtmanal %.3f ms, echo program %.3f ms, ratio %.2f\n",
              o.echo_keys, a * 1e3, b * 1e3, a / b);
  return ok;
}

// The largest chart, 998 lines in 100 elements, as PRESS1 in `project`.
void put_largest_chart(const Project& project) {
  std::vector<std::string> names;
  for (int i = 0; i < 998; ++i) names.push_back(std::to_string(i) + (i % 10 == 0 ? ". ELEMENT" : " REACH"));
  std::vector<project_fixture::Line> lines;
  for (int i = 0; i < 998; ++i) {
    const std::string& name = names[static_cast<size_t>(i)];
    if (i % 10 == 0) {
      lines.push_back({name, 0, "", 0, 0, "", 0, ""});
    } else {
      lines.push_back({name, 2, "R10C", 11.3f, 5.6f, "GRASP", 1, "G1A"});
    }
  }
  const project_fixture::Bytes chart = project_fixture::chart_file(lines);
  std::ofstream(project.path() + "/PRESS1EA.DTA", std::ios::binary)
      .write(reinterpret_cast<const char*>(chart.data()), static_cast<std::streamsize>(chart.size()));
  std::ofstream(project.path() + "/PRESS1EC.DTA", std::ios::binary) << "999\r\n";
}

// The other build's CSV export of the chart: the same files, byte for byte.
bool same_csv_export(const Options& o, const Project& project) {
  bool ok = true;
  for (const std::string& program : {o.mtmanal, o.compare_with}) {
    const std::string folder = program == o.mtmanal ? "ours" : "theirs";
    ok = terminal_bench::timed_run(
             {{program, "export", "PRESS1", "--format", "csv", "-o", folder}, 0, project.path()}) >= 0 &&
         ok;
  }
  for (const char* table : {"chart", "elements"}) {
    const std::string name = std::string("/PRESS1-") + table + ".csv";
    if (project.text("ours" + name) != project.text("theirs" + name) || project.text("ours" + name).empty()) {
      std::fprintf(stderr, "the CSV export's %s differs from the other build's\n", name.c_str());
      ok = false;
    }
  }
  return ok;
}

bool report_commands(const Options& o) {
  Project project;
  put_largest_chart(project);
  bool ok = o.compare_with.empty() || same_csv_export(o, project);
  ok = terminal_bench::timed_run(
           {{o.mtmanal, "export", "PRESS1", "--format", "csv", "-o", "csv"}, 0, project.path()}) >= 0 &&
       ok;
  const terminal_bench::CommandRun reference_true{{"true"}, 0, project.path()};
  const terminal_bench::CommandRun xlsx_reference{
      {o.xlsx_reference, "reference.xlsx", "Chart=csv/PRESS1-chart.csv", "Elements=csv/PRESS1-elements.csv"},
      0,
      project.path()};
  struct Row {
    const char* what;
    terminal_bench::CommandRun ours;
    const char* reference_name;
    const terminal_bench::CommandRun& reference;
  };
  const Row rows[] = {
      {"mtmanal --version", {{o.mtmanal, "--version"}, 0, project.path()}, "true", reference_true},
      {"mtmanal --help", {{o.mtmanal, "--help"}, 0, project.path()}, "true", reference_true},
      {"statanal observations --p 0.2 --relative-accuracy 5%",
       {{o.statanal, "observations", "--p", "0.2", "--relative-accuracy", "5%"}, 0, project.path()},
       "true",
       reference_true},
      {"mtmanal check X (no such project)",
       {{o.mtmanal, "check", "X"}, 3, project.path()},
       "true",
       reference_true},
      {"mtmanal export PRESS1 --format csv (998 lines)",
       {{o.mtmanal, "export", "PRESS1", "--format", "csv", "-o", "csv"}, 0, project.path()},
       "true",
       reference_true},
      {"mtmanal export PRESS1 (xlsx, 998 lines)",
       {{o.mtmanal, "export", "PRESS1"}, 0, project.path()},
       "C with libxlsxwriter",
       xlsx_reference},
  };
  std::printf("Commands from start to end, no terminal (median of %d, run in turn with the reference)\n",
              o.command_runs);
  std::printf("%-52s %9s | %-20s %9s | %6s\n", "command", "ms", "reference", "ms", "ratio");
  for (const Row& row : rows) {
    const terminal_bench::PairedMedians m =
        terminal_bench::paired_medians(row.ours, row.reference, o.command_runs);
    if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", row.what);
    ok = m.ok && ok;
    std::printf("%-52s %9.2f | %-20s %9.2f | %6.2f\n", row.what, m.a * 1e3, row.reference_name, m.b * 1e3,
                m.a / m.b);
  }
  return ok;
}

// The longest session typed ahead in turn with tty_echo, `o.load_runs` times each, while a
// large writer keeps the disk busy.
bool report_disk_load(const Options& o) {
  bool ok = true;
  const int lines = *std::max_element(o.lines.begin(), o.lines.end());
  const std::string keys = terminal_bench::session_keys(lines);
  Project load_dir;
  terminal_bench::DiskLoad load(load_dir.path());
  if (!load.running()) {
    std::fprintf(stderr, "the disk writer did not start\n");
    return false;
  }
  ::usleep(500 * 1000);  // the writer's dirty pages begin to go out
  std::vector<double> ours;
  std::vector<double> echo;
  for (int i = 0; i < o.load_runs; ++i) {
    Project project;
    ours.push_back(type_ahead({o.mtmanal}, project, keys, ok).wall);
    Project echo_dir;
    echo.push_back(type_ahead({o.echo, std::to_string(keys.size())}, echo_dir, keys, ok).wall);
  }
  const double a = median(ours);
  const double b = median(echo);
  std::printf(
      "Session of %d lines under disk load (dd of 1 GiB with fsync, repeated; median of %d): mtmanal %.1f "
      "ms, "
      "echo program %.1f ms, ratio %.2f (goal 1.5)\n",
      lines, o.load_runs, a * 1e3, b * 1e3, a / b);
  return ok;
}

// A printer file of `megabytes` MB: lines of a chart printout, a form feed every 150; written
// line by line, so that this process stays small for the runs it measures.
void put_printer_file(const Project& project, int megabytes) {
  const size_t size = static_cast<size_t>(megabytes) * 1024 * 1024;
  std::ofstream out(project.path() + "/LPT1.TXT", std::ios::binary);
  size_t written = 0;
  for (int line = 0; written < size; ++line) {
    char number[16];
    std::snprintf(number, sizeof number, "%6d", line);
    std::string text = std::string(number) + " REACH R10C \xB0\xC9 GRASP G1A " +
                       std::string(static_cast<size_t>(line % 40), '-') + "  11.3  5.6\r\n";
    if (line % 150 == 149) text += '\f';
    text.resize(std::min(text.size(), size - written));
    out << text;
    written += text.size();
  }
}

// This process's resident size now, the floor of a forked child's peak.
long own_rss_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// The file without its PDF creation date, the one line two runs differ in.
std::string without_creation_date(std::string text) {
  const size_t at = text.find("/CreationDate");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

bool report_print_pdf(const Options& o) {
  bool ok = true;
  std::printf(
      "print-pdf peak memory (reference: the 32 MB it should stay under, flat in the input's size; "
      "the benchmark's own %ld KB is the floor)\n",
      own_rss_kb());
  std::printf("%8s %6s | %9s %8s | %9s %8s | %s\n", "input MB", "format", "peak KB", "s", "other KB",
              "other s", "same bytes");
  for (int megabytes : o.pdf_sizes) {
    Project project;
    put_printer_file(project, megabytes);
    for (const char* format : {"pdf", "txt"}) {
      const std::string ours_name = std::string("ours.") + format;
      const terminal_bench::RunCost ours =
          terminal_bench::measured_run({{o.mtmanal, "print-pdf", "-o", ours_name}, 0, project.path()});
      ok = ours.seconds >= 0 && ok;
      terminal_bench::RunCost theirs{0, 0};
      const char* same = "-";
      if (!o.compare_with.empty()) {
        const std::string theirs_name = std::string("theirs.") + format;
        theirs = terminal_bench::measured_run(
            {{o.compare_with, "print-pdf", "-o", theirs_name}, 0, project.path()});
        const bool equal = without_creation_date(project.text(ours_name)) ==
                           without_creation_date(project.text(theirs_name));
        same = equal ? "yes" : "NO";
        ok = theirs.seconds >= 0 && equal && ok;
        ::unlink((project.path() + "/" + theirs_name).c_str());
      }
      ::unlink((project.path() + "/" + ours_name).c_str());
      std::printf("%8d %6s | %9ld %8.2f | %9ld %8.2f | %s\n", megabytes, format, ours.peak_rss_kb,
                  ours.seconds, theirs.peak_rss_kb, theirs.seconds, same);
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--lines") {
      o.lines.clear();
      std::stringstream s(value);
      for (std::string item; std::getline(s, item, ',');) o.lines.push_back(std::stoi(item));
    } else if (name == "--pdf-sizes") {
      o.pdf_sizes.clear();
      std::stringstream s(value);
      for (std::string item; std::getline(s, item, ',');) o.pdf_sizes.push_back(std::stoi(item));
    } else if (name == "--load-runs") {
      o.load_runs = std::stoi(value);
    } else if (name == "--command-runs") {
      o.command_runs = std::stoi(value);
    } else if (name == "--statanal") {
      o.statanal = value;
    } else if (name == "--xlsx-reference") {
      o.xlsx_reference = value;
    } else if (name == "--echo-keys") {
      o.echo_keys = std::stoi(value);
    } else if (name == "--parts") {
      o.parts = value;
    } else if (name == "--mtmanal") {
      o.mtmanal = value;
    } else if (name == "--compare-with") {
      o.compare_with = value;
    } else if (name == "--echo") {
      o.echo = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", name.c_str());
      return 2;
    }
  }
  const auto wanted = [&o](const char* part) { return o.parts.find(part) != std::string::npos; };
  bool ok = true;
  if (wanted("sessions")) ok = report_sessions(o) && ok;
  if (wanted("startup")) ok = report_startup(o) && ok;
  if (wanted("echo")) ok = report_echo(o) && ok;
  if (wanted("commands")) ok = report_commands(o) && ok;
  if (wanted("disk-load")) ok = report_disk_load(o) && ok;
  if (wanted("print-pdf")) ok = report_print_pdf(o) && ok;
  return ok ? 0 : 1;
}
