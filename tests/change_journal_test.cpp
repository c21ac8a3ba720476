// The change journal: its reader on journals cut short, ending in garbage or malformed;
// replay of the files through an opening entry and of a session to every sequence number;
// the trailing entry whose change never reached the files; power cuts at every change.
#include "mtm/change_journal.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontend/console/errors.h"
#include "frontend/files/files.h"
#include "frontend/platform/process_identity.h"
#include "frontend/testing/memory_disk.h"
#include "mtm/chart_file.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"

namespace {

using mtm::Bytes;
using mtm::JournalAction;
using mtm::ProjectFile;
using mtm::ProjectState;

constexpr const char* kProject = "PRESS1";

mtm::ChangeJournal journal_on(frontend::Disk& disk) {
  long tick = 0;
  return mtm::ChangeJournal(disk, kProject, {"jdoe", "bench7", "mtmanal", "2.5.0"}, [tick]() mutable {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000 + tick++));
  });
}

frontend::Record chart_line(const std::string& description, float tmu) {
  frontend::Record r = mtm::blank_chart_record();
  mtm::encode_line(r, {description, 1, "R10C", tmu, 0, "", 1, ""});
  return r;
}

frontend::Record chart_header(const std::string& part) {
  frontend::Record r = mtm::blank_chart_record();
  mtm::encode_header(r, {part, "4711", "D1", "ASSEMBLE", "J. SMITH", "03/15/91"});
  return r;
}

// One change of a session: the journal call and the data write, as a dialogue makes them.
struct Step {
  std::function<void(mtm::ChangeJournal&)> journal;
  std::function<void(frontend::FileTable&)> write;
};

Step record_step(JournalAction action, ProjectFile file, long record, frontend::Record bytes) {
  return {[=](mtm::ChangeJournal& j) { j.record_change(action, file, record, bytes); },
          [=](frontend::FileTable& files) {
            files.close_all();
            files.open(1, mtm::project_file_name(file, kProject), frontend::OpenMode::kRecord,
                       static_cast<int>(mtm::record_length(file)));
            files.write_record(1, record, bytes);
            files.close_all();
          }};
}

Step count_step(long n) {
  return {
      [=](mtm::ChangeJournal& j) { j.record_count(JournalAction::kChartCount, ProjectFile::kChartCount, n); },
      [=](frontend::FileTable& files) {
        files.replace_with_number(mtm::project_file_name(ProjectFile::kChartCount, kProject), n);
      }};
}

Step summary_step(std::vector<mtm::ElementSummary> elements) {
  return {
      [=](mtm::ChangeJournal& j) {
        Bytes summary;
        for (const auto& e : elements) {
          const frontend::Record r = mtm::encode_summary(e);
          summary.insert(summary.end(), r.begin(), r.end());
        }
        j.record_files(JournalAction::kSummary, {{ProjectFile::kSummary, summary},
                                                 {ProjectFile::kSummaryCount,
                                                  mtm::count_line(static_cast<long>(elements.size()) + 1)}});
      },
      [=](frontend::FileTable& files) { mtm::ObservationFiles(files, kProject).store_summary(elements); }};
}

// Chart entry of a header and three lines (each line and its count), an edit of line 3,
// the facilities and a summary.
std::vector<Step> session() {
  const auto facilities = mtm::encode_facilities({"AUSTIN", "PLANT 2", "1 MAIN", "01/02/91", "ROE", "555"});
  return {record_step(JournalAction::kChartHeader, ProjectFile::kChart, 1, chart_header("COVER")),
          count_step(1),
          record_step(JournalAction::kChartLine, ProjectFile::kChart, 2, chart_line("REACH", 10.5f)),
          count_step(2),
          record_step(JournalAction::kChartLine, ProjectFile::kChart, 3, chart_line("GRASP \x81", 2.5f)),
          count_step(3),
          record_step(JournalAction::kChartLine, ProjectFile::kChart, 4, chart_line("MOVE", -0.0f)),
          count_step(4),
          record_step(JournalAction::kChartLine, ProjectFile::kChart, 3, chart_line("GRASP AGAIN", 0.1f)),
          record_step(JournalAction::kFacilities, ProjectFile::kFacilities, 1, facilities),
          summary_step({{"A", 13.1f, 15, 1}, {"B", 0.5f, 10, 0.25f}})};
}

std::string journal_text(const frontend::MemoryDisk& disk) {
  return disk.text(mtm::journal_file_name(kProject));
}

// Runs the session; returns the files right after each step's write.
std::vector<ProjectState> run_session(frontend::MemoryDisk& disk) {
  frontend::FileTable files(disk);
  mtm::ChangeJournal journal = journal_on(disk);
  std::vector<ProjectState> after;
  for (const Step& step : session()) {
    step.journal(journal);
    step.write(files);
    after.push_back(mtm::read_project_files(disk, kProject));
  }
  return after;
}

TEST(ChangeJournal, ASessionReplayedToEachSequenceGivesTheFilesOfThatMoment) {
  frontend::MemoryDisk disk;
  const std::vector<ProjectState> after = run_session(disk);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(text.entries.size(), after.size());
  EXPECT_FALSE(text.damaged);
  for (size_t j = 0; j < after.size(); ++j) {
    EXPECT_EQ(text.entries[j].sequence, static_cast<long>(j + 1));
    EXPECT_EQ(mtm::replay(text.entries, text.entries[j].sequence), after[j]) << "sequence " << j + 1;
  }
  EXPECT_EQ(mtm::entries_on_disk(text.entries, after.back()), after.size());
  EXPECT_EQ(mtm::entries_in_files(disk, kProject).size(), after.size());
}

TEST(ChangeJournal, EntriesHoldWhoWhenWhatBeforeAndTheTotal) {
  frontend::MemoryDisk disk;
  run_session(disk);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  const mtm::JournalEntry& first = text.entries[0];
  EXPECT_EQ(first.time, "2023-11-14T22:13:20Z");
  EXPECT_EQ(first.user, "jdoe");
  EXPECT_EQ(first.host, "bench7");
  EXPECT_EQ(first.program, "mtmanal");
  EXPECT_EQ(first.version, "2.5.0");
  EXPECT_TRUE(first.before.is_null());
  const mtm::JournalEntry& edit = text.entries[8];
  EXPECT_EQ(edit.action, JournalAction::kChartLine);
  EXPECT_EQ(edit.record, 3);
  EXPECT_EQ(edit.before["left_description"], "GRASP ü");
  EXPECT_EQ(edit.after["left_description"], "GRASP AGAIN");
  EXPECT_EQ(edit.after["left_tmu"].dump(), "0.1");
  // 10.5 + 0.1 + 0: the lines of count 4 after the edit.
  ASSERT_TRUE(edit.total_tmu);
  EXPECT_EQ(*edit.total_tmu, 10.6);
  const std::string line8 = mtm::journal_line(text.entries[7]);
  EXPECT_NE(line8.find("\"action\":\"chart-count\""), std::string::npos) << line8;
  EXPECT_NE(line8.find("\"after\":{\"count\":4},\"before\":{\"count\":3}"), std::string::npos) << line8;
  EXPECT_FALSE(text.entries[9].total_tmu);  // facilities: no chart change
}

TEST(ChangeJournal, FilesThatPredateTheJournalGetAnOpeningEntryThatReplaysToTheirBytes) {
  frontend::MemoryDisk disk;
  disk.put("PRESS1EA.DTA", Bytes(197 * 2 + 5, 0x41));  // two records and a partial one
  disk.put("PRESS1EC.DTA", "2\r\n");
  disk.put("PRESS1G.DTA", Bytes{0, 1, 2, 0xFF});
  const ProjectState before = mtm::read_project_files(disk, kProject);
  mtm::ChangeJournal journal = journal_on(disk);
  journal.record_count(JournalAction::kChartCount, ProjectFile::kChartCount, 3);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(text.entries.size(), 2u);
  EXPECT_EQ(text.entries[0].action, JournalAction::kOpening);
  EXPECT_EQ(mtm::replay(text.entries, 1), before);
  // The journal goes on from there; files changed without it get another opening.
  disk.put("PRESS1EC.DTA", "3\r\n");
  disk.put("PRESS1OE.DTA", "FOREIGN");
  mtm::ChangeJournal later = journal_on(disk);
  later.record_count(JournalAction::kChartCount, ProjectFile::kChartCount, 4);
  const mtm::JournalText again = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(again.entries.size(), 4u);
  EXPECT_EQ(again.entries[2].action, JournalAction::kOpening);
  EXPECT_EQ(mtm::replay(again.entries, 3).at(ProjectFile::kObservation),
            Bytes({'F', 'O', 'R', 'E', 'I', 'G', 'N'}));
}

TEST(ChangeJournal, ATrailingEntryWhoseChangeNeverReachedTheFilesIsNotShownAndIsDropped) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  const std::vector<Step> steps = session();
  {
    mtm::ChangeJournal journal = journal_on(disk);
    for (size_t i = 0; i < 4; ++i) {
      steps[i].journal(journal);
      steps[i].write(files);
    }
    steps[4].journal(journal);  // killed before its write
  }
  EXPECT_EQ(mtm::read_journal(journal_text(disk)).entries.size(), 5u);
  EXPECT_EQ(mtm::entries_in_files(disk, kProject).size(), 4u);
  mtm::ChangeJournal next = journal_on(disk);
  steps[6].journal(next);
  steps[6].write(files);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(text.entries.size(), 5u);
  EXPECT_EQ(text.entries[4].record, 4);
  EXPECT_EQ(mtm::replay(text.entries, 5), mtm::read_project_files(disk, kProject));
}

TEST(ChangeJournal, AWriteThatFailsAfterItsEntryIsCutBeforeTheNextEntry) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  const std::vector<Step> steps = session();
  mtm::ChangeJournal journal = journal_on(disk);
  for (size_t i = 0; i < 2; ++i) {
    steps[i].journal(journal);
    steps[i].write(files);
  }
  steps[2].journal(journal);
  disk.cut_next_write_after(10);
  EXPECT_THROW(steps[2].write(files), frontend::RunError);
  steps[3].journal(journal);  // the count of 2 comes anyway: line 2 is not there
  steps[3].write(files);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(text.entries.size(), 3u);
  EXPECT_EQ(text.entries[2].action, JournalAction::kChartCount);
  EXPECT_EQ(mtm::replay(text.entries, 3), mtm::read_project_files(disk, kProject));
}

// The total is kept as lines change rather than recounted: at every entry of a session that
// edits an earlier line, cuts the count back and grows it again, it is the recounted total.
TEST(ChangeJournal, TheKeptTotalIsTheRecountedTotalAtEveryEntry) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  std::vector<Step> steps = session();
  steps.push_back(count_step(2));
  steps.push_back(count_step(4));
  steps.push_back(record_step(JournalAction::kChartLine, ProjectFile::kChart, 2, chart_line("REACH", 7.25f)));
  mtm::ChangeJournal journal = journal_on(disk);
  for (const Step& step : steps) {
    step.journal(journal);
    step.write(files);
  }
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  ASSERT_EQ(text.entries.size(), steps.size());
  for (const mtm::JournalEntry& entry : text.entries) {
    if (entry.action == JournalAction::kFacilities || entry.action == JournalAction::kSummary) continue;
    EXPECT_EQ(entry.total_tmu, mtm::chart_total_tmu(mtm::replay(text.entries, entry.sequence)))
        << "entry " << entry.sequence;
  }
  EXPECT_EQ(text.entries.back().total_tmu, std::optional<double>(7.25 + 0.1 + 0));
}

struct PowerCut {};

TEST(ChangeJournal, APowerCutAtEveryChangeLeavesAJournalThatReplaysToTheFiles) {
  frontend::MemoryDisk reference;
  run_session(reference);
  long changes = 0;
  reference.before_each_change([&] { ++changes; });
  run_session(reference);  // the second run counts the changes of a run on existing files
  for (long cut = 1; cut <= changes + 1; ++cut) {
    frontend::MemoryDisk disk;
    long seen = 0;
    disk.before_each_change([&] {
      if (++seen == cut) throw PowerCut{};
    });
    frontend::FileTable files(disk);
    try {
      mtm::ChangeJournal journal = journal_on(disk);
      for (const Step& step : session()) {
        step.journal(journal);
        step.write(files);
        if (seen % 3 == 0) disk.commit();  // the program commits when it waits
      }
    } catch (const PowerCut&) {
    }
    disk.before_each_change({});
    disk.power_cut();
    const std::vector<mtm::JournalEntry> shown = mtm::entries_in_files(disk, kProject);
    const ProjectState on_disk = mtm::read_project_files(disk, kProject);
    ASSERT_EQ(mtm::replay(shown, shown.empty() ? 0 : shown.back().sequence), on_disk) << "cut " << cut;
    // The next change repairs the journal under the lock and goes on from it.
    mtm::ChangeJournal next = journal_on(disk);
    count_step(9).journal(next);
    count_step(9).write(files);
    const mtm::JournalText text = mtm::read_journal(journal_text(disk));
    EXPECT_FALSE(text.damaged) << "cut " << cut;
    EXPECT_EQ(mtm::entries_on_disk(text.entries, mtm::read_project_files(disk, kProject)),
              text.entries.size())
        << "cut " << cut;
  }
}

// Reader -----------------------------------------------------------------------------------

TEST(JournalReader, KeepsEveryWholeLineBeforeACutGarbageOrAMalformedLine) {
  frontend::MemoryDisk disk;
  run_session(disk);
  const std::string good = journal_text(disk);
  const mtm::JournalText whole = mtm::read_journal(good);
  const size_t three = whole.ends[2];  // the first three lines
  const std::string first3 = good.substr(0, three);
  const std::string line4 = good.substr(three, whole.ends[3] - three);
  const struct {
    const char* what;
    std::string bytes;
    size_t entries;
    size_t good_length;
  } cases[] = {
      {"empty", "", 0, 0},
      {"whole", good, whole.entries.size(), good.size()},
      {"cut in a line", first3 + line4.substr(0, 40), 3, three},
      {"cut before its LF", first3 + line4.substr(0, line4.size() - 1), 3, three},
      {"garbage at the end", first3 + "\x01\xFF garbage\n", 3, three},
      {"zero bytes (a power cut's tail)", first3 + std::string(512, '\0'), 3, three},
      {"malformed in the middle", first3 + "{\"sequence\":4,\n" + line4, 3, three},
      {"out of sequence", first3 + first3.substr(0, whole.ends[0]), 3, three},
      {"not an object", first3 + "[1,2]\n", 3, three},
      {"unknown action", first3 + std::string(line4).replace(line4.find("chart-count"), 11, "chart-crash"), 3,
       three},
      {"record past the bounds",
       first3 + std::string(line4).replace(line4.find("\"record\":0"), 10, "\"record\":-1"), 3, three},
      {"deep nesting", first3 + std::string(100000, '[') + "\n", 3, three},
      {"huge sequence", first3 + "{\"sequence\":1e999}\n", 3, three},
      {"invalid UTF-8", first3 + "{\"sequence\":4,\"time\":\"\xC3\x28\"}\n", 3, three},
  };
  for (const auto& c : cases) {
    const mtm::JournalText text = mtm::read_journal(c.bytes);
    EXPECT_EQ(text.entries.size(), c.entries) << c.what;
    EXPECT_EQ(text.good_length, c.good_length) << c.what;
    EXPECT_EQ(text.damaged, c.good_length < c.bytes.size()) << c.what;
  }
}

TEST(JournalReader, AJournalCutShortIsRepairedOnTheNextChange) {
  frontend::MemoryDisk disk;
  run_session(disk);
  const std::string good = journal_text(disk);
  disk.put(mtm::journal_file_name(kProject), good + "{\"sequence\":12,\"ti");
  EXPECT_EQ(mtm::entries_in_files(disk, kProject).size(), 11u);
  frontend::FileTable files(disk);
  mtm::ChangeJournal journal = journal_on(disk);
  count_step(5).journal(journal);
  count_step(5).write(files);
  const mtm::JournalText text = mtm::read_journal(journal_text(disk));
  EXPECT_FALSE(text.damaged);
  ASSERT_EQ(text.entries.size(), 12u);
  EXPECT_EQ(journal_text(disk).substr(0, good.size()), good);
}

TEST(ChangeJournal, NamesTimesAndTheProcessIdentity) {
  EXPECT_EQ(mtm::journal_file_name("PRESS1"), "PRESS1.journal.jsonl");
  EXPECT_EQ(mtm::journal_file_name(""), ".journal.jsonl");
  using std::chrono::seconds;
  EXPECT_EQ(mtm::utc_time_text(std::chrono::system_clock::time_point(seconds(0))), "1970-01-01T00:00:00Z");
  EXPECT_EQ(mtm::utc_time_text(std::chrono::system_clock::time_point(seconds(951782399))),
            "2000-02-28T23:59:59Z");
  EXPECT_EQ(mtm::utc_time_text(std::chrono::system_clock::time_point(seconds(951868800))),
            "2000-03-01T00:00:00Z");
  EXPECT_FALSE(frontend::login_name().empty());
  EXPECT_FALSE(frontend::host_name().empty());
}

}  // namespace
