// mtmanal history: a recorded session listed as text and as the journal's own lines, the
// --since and --record selections, a trailing entry whose change never reached the files
// left out (and left in the journal: history writes nothing), bad usage.
#include "mtm/commands/history_command.h"

#include <gtest/gtest.h>

#include "command_run.h"
#include "frontend/files/files.h"
#include "mtm/change_journal.h"
#include "mtm/chart_file.h"

namespace mtm {
namespace {

int history_in_memory(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  return run_history_command(args, *testing_support::memory_command_files, out);
}

frontend::Record line_record(const std::string& description, float tmu) {
  frontend::Record r = blank_chart_record();
  encode_line(r, {description, 1, "R10C", tmu, 0, "", 1, ""});
  return r;
}

// PRESS1: a header, two lines with their counts, an edit of line 2, one entry per minute
// from 2024-05-01T10:00:00Z; then one more line's entry whose write never came.
struct HistoryRun {
  frontend::MemoryCommandFiles files;

  HistoryRun() {
    long minute = 0;
    ChangeJournal journal(files.disk(), "PRESS1", {"jdoe", "bench7", "mtmanal", "2.5.0"}, [&minute] {
      return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600 + 60 * minute++));
    });
    frontend::FileTable table(files.disk());
    ChartFiles chart(table, "PRESS1", &journal);
    frontend::Record header = blank_chart_record();
    encode_header(header, {"COVER", "4711", "D1", "ASSEMBLE", "J. SMITH", "03/15/91"});
    chart.open_chart_file();
    chart.write(1, header);
    chart.store_count(1);
    chart.write(2, line_record("REACH", 10.5f));
    chart.store_count(2);
    chart.write(3, line_record("GRASP", 2.5f));
    chart.store_count(3);
    chart.write(2, line_record("REACH FAR", 12.5f));
    chart.close();
    journal.record_change(JournalAction::kChartLine, ProjectFile::kChart, 4, line_record("MOVE", 1));
  }
  testing_support::CommandOutcome run(const std::vector<std::string>& args) {
    return testing_support::run_in_memory("mtmanal", history_command(history_in_memory), args, files);
  }
  std::string journal() { return files.disk().text("PRESS1.journal.jsonl"); }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(HistoryCommand, ListsTheEntriesInTheFilesAsTextWithoutTouchingTheJournal) {
  HistoryRun run;
  const std::string journal = run.journal();
  const testing_support::CommandOutcome outcome = run.run({"PRESS1"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> lines = lines_of(outcome.out);
  ASSERT_EQ(lines.size(), 7u) << outcome.out;  // the unwritten line 4 is not listed
  EXPECT_EQ(lines[0].rfind("1 2024-05-01T10:00:00Z jdoe@bench7 chart-header chart record 1: new", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[3], "4 2024-05-01T10:03:00Z jdoe@bench7 chart-count chart-count: 1 -> 2 total 10.5");
  EXPECT_NE(lines[6].find("chart-line chart record 2: left_description, left_tmu total 15.0"),
            std::string::npos)
      << lines[6];
  EXPECT_EQ(run.journal(), journal);
}

TEST(HistoryCommand, JsonIsTheJournalsOwnLinesAndTheSelectionsNarrowIt) {
  HistoryRun run;
  const std::vector<std::string> journal = lines_of(run.journal());
  const testing_support::CommandOutcome all = run.run({"PRESS1", "--format", "json"});
  EXPECT_EQ(lines_of(all.out), std::vector<std::string>(journal.begin(), journal.begin() + 7));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> sequences;
  } cases[] = {
      {{"PRESS1", "--since", "2024-05-01T10:05"}, {"6", "7"}},
      {{"PRESS1", "--since", "2024-05-02"}, {}},
      {{"PRESS1", "--since", "2024"}, {"1", "2", "3", "4", "5", "6", "7"}},
      {{"PRESS1", "--record", "2"}, {"3", "7"}},
      {{"PRESS1", "--record", "2", "--since", "2024-05-01T10:03:00Z"}, {"7"}},
  };
  for (const Case& c : cases) {
    const testing_support::CommandOutcome outcome = run.run(c.args);
    std::vector<std::string> sequences;
    for (const std::string& line : lines_of(outcome.out)) sequences.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(sequences, c.sequences) << c.args.back();
  }
}

TEST(HistoryCommand, NoJournalListsNothingAndBadUsageIsStatusTwo) {
  frontend::MemoryCommandFiles files;
  const auto run = [&files](const std::vector<std::string>& args) {
    return testing_support::run_in_memory("mtmanal", history_command(history_in_memory), args, files);
  };
  const testing_support::CommandOutcome none = run({"PRESS1"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"PRESS1", "--format", "xml"},
                                             {"PRESS1", "--since", "May 1"},
                                             {"PRESS1", "--since", "2024-5"},
                                             {"PRESS1", "--record", "0"},
                                             {"PRESS1", "--record", "2x"},
                                             {"A/B"}}) {
    EXPECT_EQ(run(args).status, 2) << (args.empty() ? "" : args.back());
  }
}

}  // namespace
}  // namespace mtm
