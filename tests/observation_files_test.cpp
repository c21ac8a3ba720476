// Record layouts of the observation and element summary files, and the summary count file.
#include "mtm/observation_files.h"

#include <gtest/gtest.h>

#include "error_code.h"
#include "frontend/console/errors.h"
#include "frontend/files/read_only_disk.h"
#include "frontend/testing/memory_disk.h"

namespace mtm {
namespace {

using frontend::Record;

std::string bytes_of(const Record& r) {
  return std::string(r.begin(), r.end());
}

using testing_support::error_code_of;

TEST(ObservationRecord, ByteLayout) {
  Observation o;
  o.part_name = "HOUSING COVER WITH LONG NAME";  // 28 characters: cut to 22
  o.part_number = "P123";
  o.department = "ASSEMBLY";
  o.operation_name = "DRILL";
  o.operation_number = "10";
  o.date = "12/31/90";
  o.analyst = "J. SMITH";
  o.approval = "";
  o.completions = 2.5f;
  o.duration = "HR";
  const char* first_parts[kCategoryCount] = {"EQ1", "TO1", "MA1", "MH1", "SA1", "QU1", "RA1", "RE1"};
  for (int c = 0; c < kCategoryCount; ++c) {
    o.categories[c] = {first_parts[c], std::string(40, 'x'), "3"};
  }
  const Record r = encode_observation(o);
  ASSERT_EQ(r.size(), 726u);
  const std::string b = bytes_of(r);
  EXPECT_EQ(b.substr(0, 22), "HOUSING COVER WITH LON");
  EXPECT_EQ(b.substr(22, 5), "P123 ");
  EXPECT_EQ(b.substr(27, 5), "ASSEM");
  EXPECT_EQ(b.substr(32, 22), "DRILL                 ");
  EXPECT_EQ(b.substr(54, 3), "10 ");
  EXPECT_EQ(b.substr(57, 8), "12/31/90");
  EXPECT_EQ(b.substr(65, 22), "J. SMITH              ");
  EXPECT_EQ(b.substr(87, 22), std::string(22, ' '));
  EXPECT_EQ(b.substr(109, 6), std::string("\x00\x00\x20\x40  ", 6));  // 2.5 before the duration
  EXPECT_EQ(b.substr(115, 5), "HR   ");
  // Category parts follow from byte 120: 22 wide, 35 for material handling and remarks.
  const size_t starts[kCategoryCount] = {120, 186, 252, 318, 423, 489, 555, 621};
  for (int c = 0; c < kCategoryCount; ++c) {
    const size_t w = c == kMaterialHandling || c == kRemarks ? 35 : 22;
    EXPECT_EQ(b.substr(starts[c], w), first_parts[c] + std::string(w - 3, ' ')) << c;
    EXPECT_EQ(b.substr(starts[c] + w, w), std::string(w, 'x')) << c;
    EXPECT_EQ(b.substr(starts[c] + 2 * w, w), "3" + std::string(w - 1, ' ')) << c;
  }
  const Observation back = decode_observation(r);
  EXPECT_EQ(back.completions, 2.5f);
  EXPECT_EQ(back.department, "ASSEM");
  EXPECT_EQ(back.categories[kRemarks][2], "3" + std::string(34, ' '));
}

TEST(ObservationRecord, ZeroBytesReadAsNulTextsAndZero) {
  const Observation o = decode_observation(Record(726, 0));
  EXPECT_EQ(o.part_name, std::string(22, '\0'));
  EXPECT_EQ(o.completions, 0.0f);
  EXPECT_EQ(o.categories[kMaterialHandling][1], std::string(35, '\0'));
}

TEST(SummaryRecord, ByteLayout) {
  const Record r = encode_summary({"A. GET PART", 33.1f, -12, 1.5f});
  ASSERT_EQ(r.size(), 36u);
  const std::string b = bytes_of(r);
  EXPECT_EQ(b.substr(0, 22), "A. GET PART           ");
  EXPECT_EQ(b.substr(22, 6), std::string("\x66\x66\x04\x42  ", 6));
  EXPECT_EQ(b.substr(28, 3), std::string("\xF4\xFF ", 3));
  EXPECT_EQ(b.substr(31, 5), std::string("\x00\x00\xC0\x3F ", 5));
  const ElementSummary back = decode_summary(r);
  EXPECT_EQ(back.tmu_total, 33.1f);
  EXPECT_EQ(back.allowance, -12);
  EXPECT_EQ(back.occurrences_per_cycle, 1.5f);
  const ElementSummary zero = decode_summary(Record(36, 0));
  EXPECT_EQ(zero.name, std::string(22, '\0'));
  EXPECT_EQ(zero.tmu_total, 0.0f);
}

TEST(ObservationFiles, OpenCreatesBothRecordFiles) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  ObservationFiles sheet(files, "PRESS1");
  sheet.open();
  EXPECT_TRUE(disk.exists("PRESS1OE.DTA"));
  EXPECT_TRUE(disk.exists("PRESS1OS.DTA"));
  EXPECT_EQ(sheet.read_observation().completions, 0.0f);
  Observation o;
  o.completions = 12;
  sheet.write_observation(o);
  EXPECT_EQ(disk.bytes("PRESS1OE.DTA").size(), 726u);
  EXPECT_EQ(sheet.read_observation().completions, 12.0f);
  EXPECT_EQ(error_code_of([&] { sheet.read_count(); }), 53);
  disk.put("PRESS1SC.DTA", std::string_view(""));
  EXPECT_EQ(error_code_of([&] { sheet.read_count(); }), 62);
  disk.put("PRESS1SC.DTA", std::string_view(" 4\r\n"));
  EXPECT_EQ(sheet.read_count(), 4.0f);
}

TEST(ObservationFiles, StoreSummaryKeepsLaterRecordsOfALongerSummary) {
  frontend::MemoryDisk disk;
  frontend::FileTable files(disk);
  ObservationFiles sheet(files, "P");
  std::vector<uint8_t> old;
  for (int k = 0; k < 5; ++k) {
    const Record r = encode_summary({"OLD" + std::to_string(k + 1), 1, 2, 3});
    old.insert(old.end(), r.begin(), r.end());
  }
  disk.put("POS.DTA", old);
  disk.put("PSC.DTA", std::string_view("6\r\n"));
  sheet.open();
  sheet.store_summary({{"NEW1", 10, 5, 1}, {"NEW2", 20, 5, 2}});
  EXPECT_EQ(disk.text("PSC.DTA"), "3\r\n");
  const std::vector<uint8_t> now = disk.bytes("POS.DTA");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(sheet.read_summary(2).name, "NEW2" + std::string(18, ' '));  // reopened on the new file
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + 72, now.end()),
            std::vector<uint8_t>(old.begin() + 72, old.end()));

  // A disk that refuses the write leaves both files as they were.
  disk.fail_writes_with(61);
  EXPECT_EQ(error_code_of([&] { sheet.store_summary({{"X", 1, 1, 1}}); }), 61);
  EXPECT_EQ(disk.bytes("POS.DTA"), now);
  EXPECT_EQ(disk.text("PSC.DTA"), "3\r\n");
}

// A disk whose replacement of one file fails, after the other files were replaced.
class RefusingDisk : public frontend::Disk {
 public:
  RefusingDisk(frontend::MemoryDisk& disk, std::string refused) : disk_(disk), refused_(std::move(refused)) {}
  std::unique_ptr<frontend::DiskFile> open(const std::string& name, frontend::OpenHow how) override {
    return disk_.open(name, how);
  }
  void replace(const std::string& name, const std::vector<uint8_t>& bytes) override {
    if (name == refused_) frontend::raise_error(61);
    disk_.replace(name, bytes);
  }
  void remove(const std::string& name) override { disk_.remove(name); }
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::string resolve(const std::string& name) override { return disk_.resolve(name); }

 private:
  frontend::MemoryDisk& disk_;
  std::string refused_;
};

TEST(ObservationFiles, AFailingCountFileLeavesTheEarlierSummary) {
  const Record old_one = encode_summary({"OLD1", 1, 2, 3});
  const Record old_two = encode_summary({"OLD2", 4, 2, 3});
  struct Case {
    const char* what;
    std::vector<uint8_t> summary;  // the element summary file before
  };
  std::vector<uint8_t> two(old_one.begin(), old_one.end());
  two.insert(two.end(), old_two.begin(), old_two.end());
  const Case cases[] = {{"an earlier summary of two elements", two}, {"an empty summary file", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frontend::MemoryDisk memory;
    memory.put("POS.DTA", c.summary);
    memory.put("PSC.DTA", std::string_view("3\r\n"));
    RefusingDisk disk(memory, "PSC.DTA");
    frontend::FileTable files(disk);
    ObservationFiles sheet(files, "P");
    sheet.open();
    EXPECT_EQ(error_code_of([&] { sheet.store_summary({{"NEW1", 10, 5, 1}}); }), 61);
    EXPECT_EQ(memory.bytes("POS.DTA"), c.summary);
    EXPECT_EQ(memory.text("PSC.DTA"), "3\r\n");
  }
}

// A store cut short leaves its journal: whole, the next open completes the new summary;
// cut short at any byte, it is dropped and the earlier summary stays. Either way the
// journal is gone afterwards.
TEST(ObservationFiles, OpenCompletesAWholeJournalAndDropsAPartOne) {
  const Record old_record = encode_summary({"OLD1", 1, 2, 3});
  const std::vector<uint8_t> old_summary(old_record.begin(), old_record.end());
  const auto put_old = [&](frontend::MemoryDisk& disk) {
    disk.put("POS.DTA", old_summary);
    disk.put("PSC.DTA", std::string_view("2\r\n"));
  };
  // The journal as a store writes it, taken while the store replaces the summary file.
  frontend::MemoryDisk source;
  put_old(source);
  std::vector<uint8_t> journal;
  source.before_each_change([&] {
    if (journal.empty() && source.exists("POS.JNL")) journal = source.bytes("POS.JNL");
  });
  {
    frontend::FileTable files(source);
    ObservationFiles(files, "P").store_summary({{"NEW1", 10, 5, 1}, {"NEW2", 20, 5, 2}});
  }
  ASSERT_FALSE(journal.empty());
  const std::vector<uint8_t> new_summary = source.bytes("POS.DTA");
  for (size_t length = 0; length <= journal.size(); ++length) {
    SCOPED_TRACE("journal of " + std::to_string(length) + " bytes");
    frontend::MemoryDisk disk;
    put_old(disk);
    disk.put("POS.JNL", std::vector<uint8_t>(journal.begin(), journal.begin() + static_cast<long>(length)));
    frontend::FileTable files(disk);
    ObservationFiles sheet(files, "P");
    sheet.open();
    const bool whole = length == journal.size();
    EXPECT_EQ(disk.bytes("POS.DTA"), whole ? new_summary : old_summary);
    EXPECT_EQ(disk.text("PSC.DTA"), whole ? "3\r\n" : "2\r\n");
    EXPECT_FALSE(disk.exists("POS.JNL"));
  }
}

// The journals a kill, a power cut or a hostile hand can leave, with the summary a reader
// is to see: the new one of a whole journal, the earlier one of anything else.
struct JournalShape {
  const char* what;
  std::string bytes;
  bool whole;
};

std::string journal_text(const std::string& summary, const std::string& count) {
  return "SUMMARY JOURNAL\r\n" + std::to_string(summary.size()) + "\r\n" + std::to_string(count.size()) +
         "\r\n" + summary + count + "END\r\n";
}

std::vector<JournalShape> journal_shapes(const std::string& new_summary) {
  const std::string head = "SUMMARY JOURNAL\r\n" + std::to_string(new_summary.size()) + "\r\n";
  return {
      {"whole", journal_text(new_summary, "3\r\n"), true},
      {"cut short", journal_text(new_summary, "3\r\n").substr(0, 40), false},
      {"garbage", std::string("\xff\x00garbage\r\n", 11), false},
      {"empty", "", false},
      {"one-byte count part", journal_text(new_summary, "3"), false},
      {"two-byte count part", journal_text(new_summary, "\r\n"), false},
      {"count part without its line end", journal_text(new_summary, "3XY"), false},
      {"count part of two lines", journal_text(new_summary, "3\r\n4\r\n"), false},
      {"lengths past the end", head + "999999999\r\n" + new_summary + "3\r\nEND\r\n", false},
      {"length too long a number", head + "99999999999999999999\r\n" + new_summary + "3\r\nEND\r\n", false},
      {"no end line",
       journal_text(new_summary, "3\r\n").substr(0, journal_text(new_summary, "3\r\n").size() - 5), false},
      {"bytes after the end line", journal_text(new_summary, "3\r\n") + "X", false},
  };
}

// Every malformed journal is one cut short: a writer's open drops it and keeps the earlier
// summary, a read-only view shows the earlier summary; a whole journal gives the new one to
// both. No shape makes anything but a RunError, and the read-only view writes nothing.
TEST(ObservationFiles, MalformedJournalsAreJournalsCutShort) {
  const Record old_record = encode_summary({"OLD1", 1, 2, 3});
  const Record new_records[] = {encode_summary({"NEW1", 10, 5, 1}), encode_summary({"NEW2", 20, 5, 2})};
  const std::string new_summary = bytes_of(new_records[0]) + bytes_of(new_records[1]);
  for (const JournalShape& shape : journal_shapes(new_summary)) {
    SCOPED_TRACE(shape.what);
    const auto put_project = [&](frontend::MemoryDisk& disk) {
      disk.put("POE.DTA", std::string_view(""));
      disk.put("POS.DTA", std::vector<uint8_t>(old_record.begin(), old_record.end()));
      disk.put("PSC.DTA", std::string_view("2\r\n"));
      disk.put("POS.JNL", std::string_view(shape.bytes));
    };
    {
      frontend::MemoryDisk disk;
      put_project(disk);
      frontend::ReadOnlyDisk view(disk);
      frontend::FileTable files(view);
      ObservationFiles sheet(files, "P");
      ASSERT_NO_THROW(sheet.open());
      EXPECT_EQ(sheet.read_count(), shape.whole ? 3 : 2);
      EXPECT_EQ(sheet.read_summary(1).name.substr(0, 4), shape.whole ? "NEW1" : "OLD1");
      EXPECT_EQ(disk.writes(), 0);
      EXPECT_EQ(disk.text("POS.JNL"), shape.bytes);
    }
    {
      frontend::MemoryDisk disk;
      put_project(disk);
      frontend::FileTable files(disk);
      ObservationFiles sheet(files, "P");
      ASSERT_NO_THROW(sheet.open());
      EXPECT_FALSE(disk.exists("POS.JNL"));
      EXPECT_EQ(disk.text("PSC.DTA"), shape.whole ? "3\r\n" : "2\r\n");
      EXPECT_EQ(sheet.read_count(), shape.whole ? 3 : 2);
    }
  }
}

// While another instance writes the project, its journal is its store under way: left alone.
TEST(ObservationFiles, AJournalOfAnotherWriterIsLeftAlone) {
  frontend::MemoryDisk disk;
  disk.put("POS.JNL", std::string_view("SUMMARY JOURNAL\r\n"));
  std::unique_ptr<frontend::MemoryDisk> writer = disk.another_instance();
  writer->claim_project("P");
  frontend::FileTable files(disk);
  ObservationFiles(files, "P").open();
  EXPECT_TRUE(disk.exists("POS.JNL"));
  writer->release_project();
  ObservationFiles(files, "P").open();
  EXPECT_FALSE(disk.exists("POS.JNL"));
}

}  // namespace
}  // namespace mtm
