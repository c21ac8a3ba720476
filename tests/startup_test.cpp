// Start-up: CONFIG.DTA read or asked for and written, the monitor question, the recovery
// from errors before the welcome screen, and the screen set-up of each display mode.
#include "frontend/dialogues/startup.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "frontend/console/errors.h"
#include "frontend/dialogues/title_screens.h"
#include "harness.h"
#include "mtm/mtm_program.h"
#include "stats/stat_program.h"

using testing_support::Harness;

namespace {

constexpr const char* kSelectRow = "         SELECT 1, 2 OR 3:";

bool asks_the_question(Harness& h) {
  return h.trimmed_row(11) == kSelectRow &&
         h.trimmed_row(10) == "         DO YOU HAVE 1. CGA, 2. EGA OR 3. VGA?";
}

struct ConfigCase {
  const char* what;
  std::optional<std::string> file;  ///< CONFIG.DTA before the start; none: missing
  const char* answers;              ///< typed at the monitor question
  bool asks;
  int mode;
  std::string file_after;
};

TEST(Startup, EveryWayThroughTheConfigurationFile) {
  const ConfigCase cases[] = {
      {"missing", std::nullopt, "2\r", true, 9, "9\r\n"},
      {"empty", "", "1\r", true, 2, "2\r\n"},
      {"only a line end", "\r\n", "3\r", true, 0, "0\r\n"},
      {"2.0 reads as 2", "2.0\r\n", "", false, 2, "2.0\r\n"},
      {"5 is no mode", "5\r\n", "3\r", true, 0, "0\r\n"},
      {"leading blanks", "   9\r\n", "", false, 9, "   9\r\n"},
      {"no line end", "0", "", false, 0, "0"},
      {"letters read as 0", "EGA\r\n", "", false, 0, "EGA\r\n"},
      {"-2 is no mode", "-2\r\n", "2\r", true, 9, "9\r\n"},
  };
  for (const ConfigCase& c : cases) {
    Harness waiting;
    if (c.file) waiting.disk.put("CONFIG.DTA", *c.file);
    EXPECT_FALSE(waiting.run(frontend::run_startup)) << c.what;
    EXPECT_EQ(asks_the_question(waiting), c.asks) << c.what << "\n" << waiting.dump();

    Harness h;
    if (c.file) h.disk.put("CONFIG.DTA", *c.file);
    h.type(c.answers);
    h.type(" ");  // the pause of the logo screen
    EXPECT_TRUE(h.run(frontend::run_startup)) << c.what << "\n" << h.dump();
    EXPECT_EQ(h.screen().mode(), c.mode) << c.what;
    EXPECT_EQ(h.disk.text("CONFIG.DTA"), c.file_after) << c.what;
    EXPECT_FALSE(h.files.is_open(20)) << c.what;
    EXPECT_EQ(h.terminal.keys_left(), 0u) << c.what;
  }
}

TEST(Startup, MonitorQuestionScreen) {
  Harness h;
  EXPECT_FALSE(h.run(frontend::run_startup));
  EXPECT_ROW(h, 6, "");
  EXPECT_ROW(h, 7, "   SINCE THIS VERSION WAS WRITTEN IN HIGH REOLUTION ON AN EGA MONITOR,");
  EXPECT_ROW(h, 8, "IT WILL HAVE TO BE RUN IN HIGH RES IN BLACK AND WHITE, IF YOU HAVE");
  EXPECT_ROW(h, 9, "A CGA MONITOR.");
  EXPECT_ROW(h, 10, "         DO YOU HAVE 1. CGA, 2. EGA OR 3. VGA?");
  EXPECT_EQ(h.text_at(11, 10, 18), "SELECT 1, 2 OR 3: ");
  EXPECT_EQ(h.screen().row(), 11);
  EXPECT_EQ(h.screen().column(), 28);
  EXPECT_TRUE(h.files.is_open(20));          // opened for writing before the question
  EXPECT_EQ(h.disk.text("CONFIG.DTA"), "");  // which creates it empty
}

TEST(Startup, OtherAnswersAskAgainOnAClearedScreen) {
  for (const char* answer : {"0", "4", "-1", "1.5", "", "abc", "3.0001"}) {
    Harness h;
    h.answer({answer});
    EXPECT_FALSE(h.run(frontend::run_startup)) << answer;
    EXPECT_TRUE(asks_the_question(h)) << answer << "\n" << h.dump();
    EXPECT_ROW(h, 12, "") << answer;
    EXPECT_EQ(h.screen().column(), 28) << answer;
  }
  // "2x" reads as 2: a numeric answer ignores what follows the number.
  Harness h;
  h.answer({"0", "9", "2x"});
  h.type(" ");
  EXPECT_TRUE(h.run(frontend::run_startup));
  EXPECT_EQ(h.disk.text("CONFIG.DTA"), "9\r\n");
}

// Ways the disk can refuse the configuration file.
struct DiskFault {
  const char* what;
  std::function<void(frontend::MemoryDisk&)> arrange;
};

TEST(Startup, UnwritableConfigurationGoesOnAndSaysSo) {
  const DiskFault faults[] = {
      {"write-protected", [](frontend::MemoryDisk& d) { d.fail_writes_with(70); }},
      {"access denied", [](frontend::MemoryDisk& d) { d.fail_open_of("CONFIG.DTA", 75); }},
      {"disk full on the write", [](frontend::MemoryDisk& d) { d.cut_next_write_after(1); }},
  };
  for (const DiskFault& f : faults) {
    Harness h;
    f.arrange(h.disk);
    h.answer({"7", "2"});  // one answer that does not count, then EGA
    EXPECT_FALSE(h.run(frontend::run_startup)) << f.what;
    EXPECT_EQ(h.text_at(13, 1, 72), frontend::kConfigNotSaved) << f.what << "\n" << h.dump();
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << f.what;
    EXPECT_EQ(h.screen().mode(), 0) << f.what;  // nothing set up before the key

    Harness g;
    f.arrange(g.disk);
    g.answer({"7", "2"});
    g.type("  ");  // the message's pause, then the logo's
    EXPECT_TRUE(g.run(frontend::run_startup)) << f.what;
    EXPECT_EQ(g.screen().mode(), 9) << f.what;
    EXPECT_NE(g.disk.text("CONFIG.DTA"), "9\r\n") << f.what;
    EXPECT_EQ(g.terminal.keys_left(), 0u) << f.what;
  }
}

TEST(Startup, UnreadableConfigurationLeadsToTheQuestion) {
  Harness h;
  h.disk.put("CONFIG.DTA", "9\r\n");
  h.disk.fail_open_of("CONFIG.DTA", 57);  // an input/output error, handled by start-up
  EXPECT_FALSE(h.run(frontend::run_startup));
  EXPECT_TRUE(asks_the_question(h)) << h.dump();
}

TEST(Startup, AnErrorBeforeTheWelcomeScreenAsksTheQuestion) {
  // A file left open under number 20 makes the read fail with error 55; the recovery then
  // closes every file at the question and writes the answer.
  Harness h;
  h.disk.put("CONFIG.DTA", "0\r\n");
  h.files.open(20, "OTHER.DTA", frontend::OpenMode::kWrite);
  h.answer({"3"});
  h.type(" ");
  EXPECT_TRUE(h.run(frontend::run_startup));
  EXPECT_EQ(h.disk.text("CONFIG.DTA"), "0\r\n");
  EXPECT_EQ(h.screen().mode(), 0);
}

struct ModeCase {
  int code;
  int logo_fg, logo_bg;        // text colours after the set-up
  int welcome_fg, welcome_bg;  // after the welcome screen switches the mode again
};

TEST(Startup, ScreenSetUpColoursOfEachMode) {
  const ModeCase cases[] = {{9, 7, 1, 15, 1}, {2, 1, 0, 1, 0}, {0, 7, 1, 7, 1}};
  for (const ModeCase& c : cases) {
    Harness h;
    h.disk.put("CONFIG.DTA", std::to_string(c.code) + "\r\n");
    EXPECT_FALSE(h.run(frontend::run_startup));  // waits at the logo screen's pause
    EXPECT_EQ(h.screen().mode(), c.code);
    EXPECT_EQ(h.screen().cell(13, 30).fg, c.logo_fg) << c.code;
    EXPECT_EQ(h.screen().cell(13, 30).bg, c.logo_bg) << c.code;
    if (c.code == 9) {
      EXPECT_EQ(h.screen().pen().colour, 15);  // the drawing colour
    }
    EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=") << c.code;
    EXPECT_FALSE(h.run(frontend::run_welcome_screen));  // waits at its own pause
    EXPECT_EQ(h.screen().cell(9, 43).fg, c.welcome_fg) << c.code;
    EXPECT_EQ(h.screen().cell(9, 43).bg, c.welcome_bg) << c.code;
    if (c.code != 0) {
      EXPECT_EQ(h.screen().pixel(0, 0), c.welcome_bg) << c.code;
    }
  }
}

TEST(Startup, FirstRunConfiguresBothPrograms) {
  // mtmanal in an empty directory asks; statanal then starts without asking.
  Harness first;
  first.answer({"2"});
  first.type("  ");
  first.type("N\r");
  EXPECT_FALSE(first.run(mtm::run_mtmanal));
  EXPECT_ROW(first, 1, "ENTER PROJECT NAME (UP TO 6 CHAR.):");
  EXPECT_EQ(first.disk.text("CONFIG.DTA"), "9\r\n");

  Harness second(stats::statanal_profile());
  second.disk.put("CONFIG.DTA", first.disk.text("CONFIG.DTA"));
  second.type("  ");
  second.type("N\r");
  EXPECT_FALSE(second.run(stats::run_statanal));
  EXPECT_EQ(second.screen().mode(), 9);
  EXPECT_EQ(second.text_at(5, 30, 34), "1. RANDOM NUMBERS FOR SAMPLING    ");
  EXPECT_EQ(second.screen().pixel(200, 50), 3);  // the menu frame under code 9
  EXPECT_EQ(second.screen().pixel(190, 310), 7);
  EXPECT_EQ(second.screen().cell(5, 30).fg, 15);
}

TEST(Startup, AdapterAnswers) {
  EXPECT_EQ(frontend::mode_of_adapter_answer(1), 2);
  EXPECT_EQ(frontend::mode_of_adapter_answer(2), 9);
  EXPECT_EQ(frontend::mode_of_adapter_answer(3), 0);
  EXPECT_EQ(frontend::mode_of_adapter_answer(2.0000002f), -1);
  EXPECT_EQ(frontend::mode_of_adapter_answer(0), -1);
}

}  // namespace
