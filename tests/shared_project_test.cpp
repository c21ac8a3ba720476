// Two instances of mtmanal on one project, headless: views of one in-memory disk that share
// its files and its project locks.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "chart_fixture.h"
#include "frontend/console/errors.h"
#include "frontend/files/record_fields.h"
#include "harness.h"
#include "mtm/chart_file.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_files.h"

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

Files all_files(const frontend::MemoryDisk& disk) {
  Files files;
  for (const std::string& name : disk.names()) files[name] = disk.bytes(name);
  return files;
}

// Runs `interruption` when the program is about to take key number `at`.
class InterruptedTerminal : public frontend::HeadlessTerminal {
 public:
  InterruptedTerminal(size_t at, std::function<void()> interruption)
      : at_(at), interruption_(std::move(interruption)) {}
  frontend::Key read_key() override {
    if (static_cast<size_t>(keys_read()) == at_) interruption_();
    return HeadlessTerminal::read_key();
  }

 private:
  size_t at_;
  std::function<void()> interruption_;
};

// A second program on the disk of the first.
struct Instance {
  explicit Instance(frontend::MemoryDisk& shared)
      : disk(shared.another_instance()),
        console(terminal, clock),
        files(*disk),
        printer(port),
        rt{mtm::mtmanal_profile(), console, files, printer} {}
  /// Runs mtmanal on `keys` (after the title screens) and returns the last screen.
  std::string run(const std::string& keys) {
    terminal.type("  N\r" + keys);
    try {
      mtm::run_mtmanal(rt);
    } catch (const frontend::KeysExhausted&) {
    }
    return console.screen().dump();
  }
  std::unique_ptr<frontend::MemoryDisk> disk;
  frontend::HeadlessTerminal terminal;
  frontend::ManualClock clock;
  frontend::Console console;
  frontend::FileTable files;
  frontend::MemoryPrinterPort port;
  frontend::Printer printer;
  frontend::Runtime rt;
};

std::string chart_entry_keys(const std::string& header, const std::vector<std::string>& lines) {
  std::string keys = "P\r3\r\r\r\r" + header + "\rPNO\rD\rOP\rAN\rDATE\r\r";
  for (size_t i = 0; i < lines.size(); ++i) {
    keys += "\r" + lines[i] + "\r1\rM\r1.5\r0\r\r1\rR\r\r";
    keys += i + 1 < lines.size() ? "\r" : "N\r";
  }
  return keys;
}

std::vector<std::string> chart_descriptions(frontend::Disk& disk) {
  frontend::FileTable files(disk);
  mtm::ChartFiles chart(files, "P");
  const long n = chart.open_existing();
  std::vector<std::string> out{frontend::get_text(chart.read(1), {0, 30})};
  for (long r = 2; r <= n; ++r) out.push_back(mtm::decode_line(chart.read(r)).left_description);
  for (std::string& s : out) s.erase(s.find_last_not_of(std::string(" \0", 2)) + 1);
  return out;
}

// A enters a chart and stands at its "MORE INPUT" question after two lines; B, on the
// same project, tries every dialogue that writes it: each is refused with error 70 through
// the error trap and changes no byte. B's reviews work meanwhile. When A's chart entry
// has ended, B can write the project.
TEST(SharedProject, SecondWriterIsRefusedWithError70) {
  struct Case {
    const char* what;
    std::string keys;
  };
  const Case cases[] = {
      {"chart entry", "P\r3\r\r\r\r"},  // up to the refusal: the trap's pause then waits
      {"chart editing", "P\r3\rY\r"},
      {"observation entry", "P\r5\r"},
      {"facilities entry", "P\r1\r1\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Harness a;
    a.disk.put("CONFIG.DTA", "0\r\n");
    const std::string a_keys = "  N\r" + chart_entry_keys("A", {"A0", "A1", "A2"}) + "8\r";
    const size_t pause = 4 + chart_entry_keys("A", {"A0", "A1"}).size() - 2;
    bool interrupted = false;
    InterruptedTerminal terminal(pause, [&] {
      interrupted = true;
      const Files before = all_files(a.disk);
      Instance b(a.disk);
      const std::string screen = b.run(c.keys);
      EXPECT_NE(screen.find("ERROR TYPE 70 "), std::string::npos) << screen;
      EXPECT_EQ(all_files(a.disk), before);
      Instance reader(a.disk);
      const std::string review = reader.run("P\r4\r");
      EXPECT_EQ(review.find("ERROR TYPE"), std::string::npos) << review;
      EXPECT_EQ(chart_descriptions(*reader.disk), (std::vector<std::string>{"A", "A0", "A1"}));
    });
    frontend::ManualClock clock;
    frontend::Console console(terminal, clock);
    frontend::FileTable files(a.disk);
    frontend::Runtime rt{mtm::mtmanal_profile(), console, files, a.printer};
    terminal.type(a_keys);
    EXPECT_TRUE(a.run([&](frontend::Runtime&) { mtm::run_mtmanal(rt); }));
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(chart_descriptions(a.disk), (std::vector<std::string>{"A", "A0", "A1", "A2"}));
    // A has quit: its claim has ended with its chart entry.
    Instance b(a.disk);
    const std::string screen = b.run(chart_entry_keys("B", {"B0"}));
    EXPECT_EQ(screen.find("ERROR TYPE"), std::string::npos) << screen;
    EXPECT_EQ(chart_descriptions(a.disk), (std::vector<std::string>{"B", "B0"}));
  }
}

// A reader that opens the chart at any moment of another instance's chart entry sees the
// chart as it stood before or after a confirmed line, never a count beyond the records.
TEST(SharedProject, ReaderAtEveryChangeSeesWholeLines) {
  testing_support::Harness a;
  std::unique_ptr<frontend::MemoryDisk> reader = a.disk.another_instance();
  const std::vector<std::string> lines{"A", "A0", "A1", "A2"};
  long changes = 0;
  long seen_lines = 0;
  a.disk.before_each_change([&] {
    ++changes;
    std::vector<std::string> seen;
    try {
      seen = chart_descriptions(*reader);
    } catch (const frontend::RunError& e) {
      EXPECT_EQ(e.code(), frontend::err::kFileNotFound) << "before the first count";
      return;
    }
    ASSERT_LE(seen.size(), lines.size());
    EXPECT_EQ(seen, std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(seen.size())));
    seen_lines += static_cast<long>(seen.size());
  });
  a.skip_title_screens();
  a.type(chart_entry_keys("A", {"A0", "A1", "A2"}) + "8\r");
  EXPECT_TRUE(a.run(mtm::run_mtmanal));
  EXPECT_GT(changes, 8);
  EXPECT_GT(seen_lines, 4);
  EXPECT_EQ(chart_descriptions(*reader), lines);
}

// B reviews the chart and stands at the printout question while A writes a new chart over
// it; B's review (screen and printout) then shows one chart, the earlier or the new, whole.
TEST(SharedProject, AReviewShowsOneChartWhileANewOneIsWritten) {
  const auto put_old_chart = [](frontend::MemoryDisk& disk) {
    disk.put("CONFIG.DTA", "0\r\n");
    chart_fixture::put_chart(disk, "P", chart_fixture::sample_header(),
                             {chart_fixture::heading("H. OLD"), chart_fixture::left_only("OLD1", 5),
                              chart_fixture::left_only("OLD2", 7)});
  };
  // Printout wanted; spare F1 keys for every pause (the line editor ignores them); no
  // second look; quit.
  const auto review_keys = [](frontend::HeadlessTerminal& terminal) {
    terminal.type("  N\rP\r4\rY\r");
    terminal.press(frontend::key::kF1, 12);
    terminal.type("N\r8\r");
  };
  const std::string new_chart_keys = chart_entry_keys("NEW", {"NEW0"}) + "8\r";
  // The printouts of plain reviews of the earlier and of the new chart.
  const auto printout_of = [&](bool new_chart) {
    testing_support::Harness h;
    put_old_chart(h.disk);
    if (new_chart) Instance(h.disk).run(new_chart_keys);
    Instance reviewer(h.disk);
    review_keys(reviewer.terminal);
    try {
      mtm::run_mtmanal(reviewer.rt);
    } catch (const frontend::KeysExhausted&) {
    }
    return reviewer.port.bytes();
  };
  const std::string earlier = printout_of(false);
  const std::string renewed = printout_of(true);
  ASSERT_NE(earlier.find("OLD2"), std::string::npos);
  ASSERT_NE(renewed.find("NEW0"), std::string::npos);

  testing_support::Harness h;
  put_old_chart(h.disk);
  const size_t printout_answer = std::string("  N\rP\r4\r").size();
  bool interrupted = false;
  InterruptedTerminal terminal(printout_answer, [&] {
    interrupted = true;
    const std::string screen = Instance(h.disk).run(new_chart_keys);
    EXPECT_EQ(screen.find("ERROR TYPE"), std::string::npos) << screen;
  });
  review_keys(terminal);
  frontend::ManualClock clock;
  frontend::Console console(terminal, clock);
  std::unique_ptr<frontend::MemoryDisk> view = h.disk.another_instance();
  frontend::FileTable files(*view);
  frontend::MemoryPrinterPort port;
  frontend::Printer printer(port);
  frontend::Runtime rt{mtm::mtmanal_profile(), console, files, printer};
  try {
    mtm::run_mtmanal(rt);
  } catch (const frontend::KeysExhausted&) {
  }
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(chart_descriptions(h.disk), (std::vector<std::string>{"NEW", "NEW0"}));
  EXPECT_TRUE(port.bytes() == earlier || port.bytes() == renewed) << port.bytes();
}

std::vector<std::string> summary_names(frontend::Disk& disk) {
  frontend::FileTable files(disk);
  mtm::ObservationFiles sheet(files, "P");
  sheet.open();
  const float m = sheet.read_count();
  std::vector<std::string> names;
  for (long k = 1; k < m; ++k) {
    std::string name = sheet.read_summary(k).name;
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

// A summary review at any moment of another instance's summarization sees the earlier
// summary or the new one, whole: mid-store it takes the new one from the journal.
TEST(SharedProject, SummaryReaderAtEveryChangeSeesOneSummary) {
  testing_support::Harness a;
  chart_fixture::put_chart(a.disk, "P", chart_fixture::sample_header(),
                           {chart_fixture::heading("H. FIRST"), chart_fixture::left_only("M1", 5),
                            chart_fixture::heading("H. SECOND"), chart_fixture::left_only("M2", 5)});
  std::vector<uint8_t> old;
  for (const char* name : {"OLD A", "OLD B", "OLD C"}) {
    const frontend::Record r = mtm::encode_summary({name, 1, 5, 1});
    old.insert(old.end(), r.begin(), r.end());
  }
  a.disk.put("POS.DTA", old);
  a.disk.put("PSC.DTA", "4\r\n");
  std::unique_ptr<frontend::MemoryDisk> reader = a.disk.another_instance();
  const std::vector<std::string> before{"OLD A", "OLD B", "OLD C"};
  const std::vector<std::string> after{"H. FIRST", "H. SECOND"};
  long changes = 0;
  long mid_store = 0;
  a.disk.before_each_change([&] {
    ++changes;
    if (a.disk.exists("POS.JNL")) ++mid_store;
    const std::vector<std::string> seen = summary_names(*reader);
    EXPECT_TRUE(seen == before || seen == after) << "a mixed summary of " << seen.size() << " elements";
  });
  a.skip_title_screens();
  a.type("P\r5\r2\rY\r10\r1\r1\r3\r2\r 8\r");
  EXPECT_TRUE(a.run(mtm::run_mtmanal));
  EXPECT_GE(mid_store, 2);
  EXPECT_EQ(summary_names(*reader), after);
}

}  // namespace
