// The distribution tables: the files in share/ against Boost.Math, and the tables menu.
#include "stats/distribution_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "stats/development.h"
#include "stats/stat_program.h"
#include "stats/stat_session.h"
#include "tools/distribution_table_text.h"

using frontend::Next;
using testing_support::Harness;

namespace {

std::string share_file(const std::string& name) {
  std::ifstream in(std::filesystem::path(DESK_SOURCE_SHARE_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The word at `column` (0-based, blank separated) of the table row whose first word is
/// `label`, on any page.
std::string table_entry(const std::string& text, const std::string& label, size_t column) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (!row.empty() && row[0] == label && row.size() > column) return row[column];
  }
  return "";
}

TEST(DistributionTableFiles, AreWhatTheGeneratorComputes) {
  EXPECT_EQ(share_file("Z.HLP"), tables::z_table_text());
  EXPECT_EQ(share_file("T.HLP"), tables::t_table_text());
  EXPECT_EQ(share_file("CHIS.HLP"), tables::chi_square_table_text());
}

TEST(DistributionTableFiles, WellKnownEntries) {
  const std::string z = share_file("Z.HLP");
  const std::string t = share_file("T.HLP");
  const std::string chi = share_file("CHIS.HLP");
  struct Case {
    const std::string& text;
    const char* row;
    size_t column;
    const char* value;
  } const cases[] = {
      {z, "1.9", 7, ".4750"},     {z, "1.6", 5, ".4495"}, {z, "0.0", 1, ".0000"},   {z, "3.0", 1, ".4987"},
      {z, "2.5", 9, ".4951"},     {t, "10", 4, "2.228"},  {t, "1", 4, "12.706"},    {t, "30", 5, "2.457"},
      {t, "inf", 4, "1.960"},     {t, "120", 6, "2.617"}, {chi, "10", 2, "18.307"}, {chi, "1", 1, "2.706"},
      {chi, "100", 5, "140.169"}, {chi, "1", 5, "7.879"}, {chi, "30", 2, "43.773"},
  };
  for (const Case& c : cases) {
    // The chi-square rows appear in two blocks; the upper-tail block is the second match.
    std::string entry = table_entry(c.text, c.row, c.column);
    if (&c.text == &chi) {
      const size_t second = chi.find("probabilities .100 to .005");
      entry = table_entry(chi.substr(second), c.row, c.column);
    }
    EXPECT_EQ(entry, c.value) << c.row << " column " << c.column;
  }
  EXPECT_EQ(table_entry(chi, "1", 1), "0.0000393");
  EXPECT_EQ(table_entry(chi, "10", 4), "3.940");
}

TEST(DistributionTableFiles, EveryPageStartsWithItsHeadingOnTheTopRow) {
  for (const std::string& text :
       {tables::z_table_text(), tables::t_table_text(), tables::chi_square_table_text()}) {
    std::istringstream lines(text);
    std::string line;
    for (size_t n = 0; std::getline(lines, line); ++n) {
      if (n % tables::kPageLines == 0) {
        EXPECT_TRUE(line.rfind("AREAS", 0) == 0 || line.rfind("CRITICAL", 0) == 0) << line;
      }
    }
  }
}

// --- the menu -----------------------------------------------------------------------------

void put_tables(Harness& h) {
  h.commands.put_data_file("Z.HLP", "NORMAL TABLE\r\n");
  h.commands.put_data_file("T.HLP", "T TABLE\r\n");
  h.commands.put_data_file("CHIS.HLP", "CHI TABLE\r\n");
}

Next run_tables(frontend::Runtime& rt) {
  stats::StatSession session{rt};
  return stats::run_distribution_tables(session);
}

TEST(DistributionTablesMenu, MenuToTheRow) {
  Harness h(stats::statanal_profile());
  h.console.show("OLD SCREEN");
  EXPECT_FALSE(h.run(run_tables));
  EXPECT_ROW(h, 1, "");
  EXPECT_ROW(h, 10, "1. NORMAL CURVE AREAS-z");
  EXPECT_ROW(h, 11, "2. DISTRIBUTION OF t");
  EXPECT_ROW(h, 12, "3. DISTRIBUTION OF CHI-SQUARE");
  EXPECT_ROW(h, 13, "4. MAIN MENU");
  EXPECT_ROW(h, 14, "5. RETURN TO CONFIDENCE LIMITS");
  EXPECT_ROW(h, 15, "SELECT 1 THROUGH 4:");
  EXPECT_EQ(h.screen().column(), 21);
}

TEST(DistributionTablesMenu, EachTableIsShownAtTheTopThenThePauseThenTheMenu) {
  struct Case {
    const char* choice;
    const char* first_row;
  } const cases[] = {{"1", "NORMAL TABLE"}, {"2", "T TABLE"}, {"3", "CHI TABLE"}, {"3.0", "CHI TABLE"}};
  for (const Case& c : cases) {
    Harness h(stats::statanal_profile());
    put_tables(h);
    h.answer({c.choice});
    EXPECT_FALSE(h.run(run_tables)) << c.choice;
    EXPECT_ROW(h, 1, c.first_row) << c.choice;
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << c.choice;
    h.answer({c.choice});
    h.type("k");
    EXPECT_FALSE(h.run(run_tables)) << c.choice;
    EXPECT_ROW(h, 1, "") << c.choice;
    EXPECT_ROW(h, 10, "1. NORMAL CURVE AREAS-z") << c.choice;
    EXPECT_EQ(h.dump().find("TABLE"), std::string::npos) << c.choice;
  }
}

TEST(DistributionTablesMenu, OtherAnswersShowTheMenuAgainAndFourLeaves) {
  Harness h(stats::statanal_profile());
  put_tables(h);
  h.answer({"0", "6", "2.5", "", "abc", "4"});
  Next next = Next::kQuit;
  EXPECT_TRUE(h.run([&](frontend::Runtime& rt) { next = run_tables(rt); }));
  EXPECT_EQ(next, Next::kMainMenu);
  EXPECT_EQ(h.commands.loads(), 0);  // no table was shown
}

TEST(DistributionTablesMenu, AMissingTableIsReportedAndThePauseFollows) {
  Harness h(stats::statanal_profile());
  h.answer({"2"});
  EXPECT_FALSE(h.run(run_tables));
  EXPECT_ROW(h, 1, "T.HLP: no such file");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
}

TEST(DistributionTablesMenu, PagedTableWithKeysTypedAhead) {
  Harness h(stats::statanal_profile());
  h.commands.put_data_file("T.HLP", tables::t_table_text());
  h.answer({"2"});
  EXPECT_FALSE(h.run(run_tables));
  EXPECT_ROW(h, 1, "CRITICAL VALUES OF t");
  EXPECT_ROW(h, 24, "-- More --");
  // Two pages, the pause prompt, then the menu again.
  h.answer({"2"});
  h.type("abc");
  EXPECT_FALSE(h.run(run_tables));
  EXPECT_ROW(h, 10, "1. NORMAL CURVE AREAS-z");
  EXPECT_EQ(h.terminal.keys_left(), 0u);
}

TEST(DistributionTablesMenu, ReachedFromTheMainMenuAndBack) {
  Harness h(stats::statanal_profile());
  h.pass_title_screens();
  put_tables(h);
  h.answer({"N", "7", "1"});
  h.type("k");
  h.answer({"4", "8"});
  EXPECT_TRUE(h.run(stats::run_statanal));
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_EQ(h.commands.loads(), 1);
}

TEST(DistributionTablesMenu, AnInterpreterThatCannotBeLoadedIsError7ThroughTheTrap) {
  Harness h(stats::statanal_profile());
  h.pass_title_screens();
  h.commands.fail_loads_with(7);
  h.answer({"N", "7", "3"});
  EXPECT_FALSE(h.run(stats::run_statanal));
  EXPECT_EQ(h.text_at(10, 10, 29), "ERROR TYPE 7 AT ADDRESS 17005");
}

}  // namespace
