// mtmanal check: each rule on small charts written byte by byte at the record offsets,
// with and without a card, the text and JSON forms, and the exit statuses (findings, bad
// usage, a chart or card that cannot be read), the project's files left as they were.
#include "mtm/commands/check_command.h"

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "command_run.h"
#include "project_fixture.h"

namespace mtm {
namespace {

using project_fixture::Line;

const card_fixture::FakeCardSystem* current_cards = nullptr;

int check_in_memory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return run_check_command(args, *testing_support::memory_command_files, *current_cards, out, err);
}

const char* const kCard =
    "code,tmu,description\nR10A,10,\nR10B,11,\nG1A,3,\nG2,5,\nHOLD,0,\nM10B,12,\nP1SE,5,\nRL1,3,\n";

// `mtmanal check ARGS...` on a project PRESS1 whose chart holds `lines`; the card file
// "card.csv" holds kCard.
struct CheckRun {
  frontend::MemoryCommandFiles files;
  card_fixture::FakeCardSystem cards;

  explicit CheckRun(const std::vector<Line>& lines) {
    const project_fixture::Bytes chart = project_fixture::chart_file(lines);
    files.disk().put("PRESS1EA.DTA", chart);
    files.disk().put("PRESS1EC.DTA", std::to_string(lines.size() + 1) + "\r\n");
    cards.files["card.csv"] = kCard;
  }
  testing_support::CommandOutcome run(const std::vector<std::string>& args) {
    current_cards = &cards;
    return testing_support::run_in_memory("mtmanal", check_command(check_in_memory), args, files);
  }
};

Line heading(std::string_view name) {
  return {name, 0, "", 0, 0, "", 0, ""};
}
Line left(std::string_view motion, float tmu, int16_t frequency = 1) {
  return {"L", frequency, motion, tmu, 0, "", 1, ""};
}
Line right(std::string_view motion, float tmu, int16_t frequency = 1) {
  return {"", 1, "", 0, tmu, "R", frequency, motion};
}
Line both(std::string_view left_motion, float left_tmu, std::string_view right_motion, float right_tmu) {
  return {"L", 1, left_motion, left_tmu, right_tmu, "R", 1, right_motion};
}

struct RuleCase {
  const char* name;
  bool with_card;
  std::vector<Line> lines;  // records 2, 3, ...
  std::string findings;     // the text output
};

TEST(CheckCommand, EachRuleOnASmallChart) {
  const RuleCase cases[] = {
      {"a sound element: nothing found",
       true,
       {heading("A. GET"), left("R10A", 10), left("G1A", 3), left("M10B", 12), left("P1SE", 5),
        left("RL1", 3)},
       ""},
      {"lines before the first heading count in its element",
       false,
       {left("R10A", 10), left("G1A", 2), heading("A. X"), left("M10B", 12), left("RL1", 2)},
       ""},
      {"not-on-card and tmu-differs, from 0.05 TMU apart",
       true,
       {heading("A"), left("R10X", 10), left("r10a", 10.05f), left("R10B", 11.04f), left("RL1", 3)},
       "PRESS1:3: A: left: not-on-card: R10X is not on the card\n"
       "PRESS1:4: A: left: tmu-differs: TMU 10.05 differs from the card's 10 for r10a\n"},
      {"a stored 0 against the card: differs, unless the card gives 0",
       true,
       {heading("A"), both("M10B", 12, "HOLD", 0), both("R10A", 0, "RL1", 3)},
       "PRESS1:4: A: left: tmu-differs: TMU 0 differs from the card's 10 for R10A\n"},
      {"the card rules only with a card", false, {heading("A"), left("R10X", 10), left("RL1", 2.5f)}, ""},
      {"symbol-without-tmu, tmu-without-symbol",
       false,
       {heading("A"),
        {"L", 1, "R10A", 0, 5, "R", 1, ""},
        {"B. NEXT", 0, "M10B", 0, 0, "", 0, ""},
        left("RL1", 2)},
       "PRESS1:3: A: left: symbol-without-tmu: R10A has no TMU\n"
       "PRESS1:3: A: right: tmu-without-symbol: TMU 5 has no motion symbol\n"
       "PRESS1:3: A: -: no-release-at-end: the element's last motion line has a release (RL) on neither "
       "hand\n"
       "PRESS1:4: B: left: symbol-without-tmu: M10B has no TMU (the line counts as an element heading)\n"},
      {"grasp-without-reach: first motion, after a move; G2, G5, mR and unknown codes pass",
       false,
       {heading("A"), left("G1A", 2), left("M10B", 12), left("g1b", 4), left("R10A", 10), left("G2", 5),
        left("G5", 1), left("mR10B", 9), left("G1A", 2), left("XQ7", 3), left("G1A", 2), left("RL1", 2)},
       "PRESS1:3: A: left: grasp-without-reach: grasp G1A is the hand's first motion in the element\n"
       "PRESS1:5: A: left: grasp-without-reach: grasp g1b follows M10B, not a reach\n"},
      {"each hand has its own motions; lines without its symbol are skipped",
       false,
       {heading("A"), left("R10A", 10), right("G1A", 2), left("G1A", 2), both("RL1", 2, "RL1", 2)},
       "PRESS1:4: A: right: grasp-without-reach: grasp G1A is the hand's first motion in the element\n"},
      {"a new element starts the hands afresh",
       false,
       {heading("A"), left("R10A", 10), left("RL1", 2), heading("B"), left("G1A", 2), left("RL1", 2)},
       "PRESS1:6: B: left: grasp-without-reach: grasp G1A is the hand's first motion in the element\n"},
      {"position-without-move",
       false,
       {heading("A"), right("P1SE", 5), right("M10B", 12), right("P1SE", 5), right("R10A", 10),
        right("P2SE", 16), right("RL1", 2)},
       "PRESS1:3: A: right: position-without-move: position P1SE is the hand's first motion in the element\n"
       "PRESS1:7: A: right: position-without-move: position P2SE follows R10A, not a move\n"},
      {"no-release-at-end: RL on either hand, or an unknown code, ends an element",
       false,
       {heading("A"), left("R10A", 10), heading("B"), both("R10A", 10, "RL2", 1), heading("C"),
        left("R10A", 10), left("XQ7", 1), heading("D"), left("RL1", 2), left("M10B", 12), heading("E")},
       "PRESS1:3: A: -: no-release-at-end: the element's last motion line has a release (RL) on neither "
       "hand\n"
       "PRESS1:11: D: -: no-release-at-end: the element's last motion line has a release (RL) on neither "
       "hand\n"
       "PRESS1:12: E: -: empty-element: the element heading is followed by no motion line\n"},
      {"one-hand-frequency and zero-frequency",
       false,
       {heading("A"),
        left("R10A", 10, 2),
        right("R10A", 10, 0),
        {"L", 1, "R10A", 10, 4, "R", 0, "R10B"},
        left("RL1", 2)},
       "PRESS1:3: A: left: one-hand-frequency: only the left hand has a TMU, with frequency 2: the chart "
       "review "
       "counts 10 once, the summary sheet 10 x 2\n"
       "PRESS1:4: A: right: one-hand-frequency: only the right hand has a TMU, with frequency 0: the chart "
       "review "
       "counts 10 once, the summary sheet 10 x 0\n"
       "PRESS1:5: A: right: zero-frequency: TMU 4 with frequency 0: the hand counts nothing\n"},
      {"negative-value",
       false,
       {heading("A"), {"L", 1, "R10A", -3, 4, "R", -2, "R10B"}, left("RL1", 2)},
       "PRESS1:3: A: left: negative-value: negative TMU -3\n"
       "PRESS1:3: A: right: negative-value: negative frequency -2\n"},
      {"empty-element: headings in a row",
       false,
       {heading("A"), heading("B"), left("RL1", 2)},
       "PRESS1:2: A: -: empty-element: the element heading is followed by no motion line\n"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckRun check(c.lines);
    std::vector<std::string> args = {"PRESS1"};
    if (c.with_card) args.insert(args.end(), {"--card", "card.csv"});
    const testing_support::CommandOutcome o = check.run(args);
    EXPECT_EQ(o.out, c.findings);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, c.findings.empty() ? 0 : 1);
  }
}

TEST(CheckCommand, LettersElementsAsTheExportDoesPastZ) {
  std::vector<Line> lines;
  for (int k = 0; k < 27; ++k) lines.insert(lines.end(), {heading("E"), left("R10A", 10), left("RL1", 2)});
  lines.push_back(heading("LAST"));
  const testing_support::CommandOutcome o = CheckRun(lines).run({"PRESS1"});
  EXPECT_EQ(o.out, "PRESS1:83: AB: -: empty-element: the element heading is followed by no motion line\n");
}

TEST(CheckCommand, WritesJsonWithEveryKey) {
  CheckRun check({heading("A"), left("G1A", 2), {"L \"Q\"", 1, "R10A", -1, 0, "", 1, "R\\2"}});
  const testing_support::CommandOutcome o = check.run({"PRESS1", "--format=json"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "[\n"
            "  {\"record\": 3, \"element\": \"A\", \"hand\": \"left\", \"rule\": \"grasp-without-reach\", "
            "\"message\": \"grasp G1A is the hand's first motion in the element\"},\n"
            "  {\"record\": 4, \"element\": \"A\", \"hand\": \"left\", \"rule\": \"negative-value\", "
            "\"message\": \"negative TMU -1\"},\n"
            "  {\"record\": 4, \"element\": \"A\", \"hand\": \"right\", \"rule\": \"symbol-without-tmu\", "
            "\"message\": \"R\\\\2 has no TMU\"},\n"
            "  {\"record\": 4, \"element\": \"A\", \"hand\": null, \"rule\": \"no-release-at-end\", "
            "\"message\": \"the element's last motion line has a release (RL) on neither hand\"}\n"
            "]\n");
  CheckRun clean({heading("A"), left("RL1", 2)});
  const testing_support::CommandOutcome none = clean.run({"PRESS1", "--format", "json"});
  EXPECT_EQ(none.out, "[]\n");
  EXPECT_EQ(none.status, 0);
}

TEST(CheckCommand, FindsTheCardThroughTheEnvironment) {
  CheckRun check({heading("A"), left("R10X", 10), left("RL1", 3)});
  EXPECT_EQ(check.run({"PRESS1"}).out, "") << "no card anywhere: no card rules";
  check.cards.variables["HOME"] = "/home/a";
  check.cards.files["/home/a/.config/mtmstat/card.csv"] = kCard;
  EXPECT_EQ(check.run({"PRESS1"}).out, "PRESS1:3: A: left: not-on-card: R10X is not on the card\n");
  check.cards.variables["MTMSTAT_CARD"] = "other.csv";
  check.cards.files["other.csv"] = "code,tmu,description\nR10X,10,\nRL1,3,\n";
  EXPECT_EQ(check.run({"PRESS1"}).status, 0) << "the variable before the config folder";
  EXPECT_EQ(check.run({"PRESS1", "--card", "card.csv"}).status, 1) << "the option before the variable";
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;
};

TEST(CheckCommand, RefusesBadUsageAndUnreadableFiles) {
  const RefusalCase cases[] = {
      {"no project", {}, 2, "mtmanal check: no project named (try 'mtmanal check --help')\n"},
      {"two projects",
       {"PRESS1", "X"},
       2,
       "mtmanal check: unexpected argument 'X' (try 'mtmanal check --help')\n"},
      {"a path",
       {"a/PRESS1"},
       2,
       "mtmanal check: 'a/PRESS1': a project name may not hold a path separator (/ or \\) (try 'mtmanal "
       "check "
       "--help')\n"},
      {"a bad format",
       {"PRESS1", "--format", "xml"},
       2,
       "mtmanal check: invalid format 'xml' (text or json) (try 'mtmanal check --help')\n"},
      {"an empty card name",
       {"PRESS1", "--card="},
       2,
       "mtmanal check: the card file name is empty (try 'mtmanal check --help')\n"},
      {"no chart", {"OTHER"}, 3, "mtmanal check: OTHEREA.DTA: no such file\n"},
      {"no count file", {"NOCNT"}, 3, "mtmanal check: NOCNTEC.DTA: no such file\n"},
      {"no card file", {"PRESS1", "--card", "gone.csv"}, 3, "mtmanal check: gone.csv: no such card file\n"},
      {"an unreadable card", {"PRESS1", "--card", "dir"}, 3, "mtmanal check: dir: not a regular file\n"},
      {"a faulty card: every fault",
       {"PRESS1", "--card", "bad.csv"},
       3,
       "mtmanal check: bad.csv:2:6: no TMU for R10A\nmtmanal check: bad.csv:3:1: a row without a code\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckRun check({heading("A"), left("R10A", 10)});
    check.files.disk().put("NOCNTEA.DTA", project_fixture::chart_file({}));
    check.cards.unreadable = "dir";
    check.cards.files["bad.csv"] = "code,tmu,description\nR10A,,\n,3,\n";
    const auto before = check.files.disk().names();
    const testing_support::CommandOutcome o = check.run(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(check.files.disk().names(), before);
  }
}

TEST(CheckCommand, LeavesTheProjectFilesAsTheyWere) {
  CheckRun check({heading("A"), left("G1A", 2)});
  const std::vector<uint8_t> chart = check.files.disk().bytes("PRESS1EA.DTA");
  const std::vector<uint8_t> count = check.files.disk().bytes("PRESS1EC.DTA");
  check.files.disk().fail_writes_with(70);
  EXPECT_EQ(check.run({"PRESS1"}).status, 1);
  EXPECT_EQ(check.files.disk().bytes("PRESS1EA.DTA"), chart);
  EXPECT_EQ(check.files.disk().bytes("PRESS1EC.DTA"), count);
  EXPECT_EQ(check.files.disk().names(), (std::vector<std::string>{"PRESS1EA.DTA", "PRESS1EC.DTA"}));
}

}  // namespace
}  // namespace mtm
