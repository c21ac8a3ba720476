// When the console draws and makes things durable: only when the program would wait for the
// operator, never between keys already typed ahead.
#include "frontend/console/console.h"

#include <gtest/gtest.h>

#include "frontend/testing/headless_terminal.h"

namespace {

// Records what the operator would see at every present: row 1.
class RecordingTerminal : public frontend::HeadlessTerminal {
 public:
  void present(frontend::Screen& screen) override {
    std::string row;
    for (int c = 1; c <= frontend::kColumns; ++c) row.push_back(static_cast<char>(screen.cell(1, c).ch));
    shown.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    HeadlessTerminal::present(screen);
  }
  std::vector<std::string> shown;
};

struct Waits : ::testing::Test {
  RecordingTerminal terminal;
  frontend::ManualClock clock;
  frontend::Console console{terminal, clock};
  int hooks = 0;
  void SetUp() override {
    console.set_before_wait([this] { ++hooks; });
  }
};

TEST_F(Waits, KeysTypedAheadAreTakenWithoutDrawingOrTheHook) {
  terminal.type("AB\r");
  EXPECT_EQ(console.prompt_line("NAME: "), "AB");
  EXPECT_TRUE(terminal.shown.empty());
  EXPECT_EQ(hooks, 0);
}

TEST_F(Waits, TheScreenIsDrawnWhenTheTypedKeysRunOut) {
  terminal.type("AB");
  EXPECT_THROW(console.prompt_line("NAME: "), frontend::KeysExhausted);
  EXPECT_EQ(terminal.shown, std::vector<std::string>{"NAME: AB"});  // both echoes, at once
  EXPECT_EQ(hooks, 1);
}

TEST_F(Waits, ATimedWaitAlwaysDrawsAndRunsTheHook) {
  terminal.type("X");
  console.show("TICK");
  console.wait_ticks(1);
  EXPECT_EQ(terminal.shown, std::vector<std::string>{"TICK"});
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(console.wait_key(), 'X');
  EXPECT_EQ(terminal.shown.size(), 1u);
}

}  // namespace
