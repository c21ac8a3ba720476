// The interactive start's options: which argument lists start the program (--graphics and
// the program's own) and which are its command line; mtmanal's card options and how a card
// that cannot be used refuses the start.
#include "apps/mtmanal_start.h"

#include <gtest/gtest.h>

#include <sstream>

#include "card_fixture.h"

namespace apps {
namespace {

using card_fixture::FakeCardSystem;
using frontend::StartArguments;
using Args = std::vector<std::string>;

TEST(StartArguments, InteractiveOnlyWithStartOptionsAlone) {
  struct Case {
    Args args;
    std::optional<StartArguments> given;
  } cases[] = {
      {{}, StartArguments{}},
      {{"--graphics", "kitty"}, StartArguments{{"graphics", "kitty"}}},
      {{"--graphics=", "--card=c.csv"}, StartArguments{{"graphics", ""}, {"card", "c.csv"}}},
      {{"--card", "c.csv", "--card-lookup"}, StartArguments{{"card", "c.csv"}, {"card-lookup", ""}}},
      {{"--graphics", "--card", "x"}, std::nullopt},  // --graphics takes "--card" as its word
      {{"--card"}, std::nullopt},                     // its value missing: the command line says so
      {{"--card-lookup=yes"}, std::nullopt},
      {{"--cardx", "a"}, std::nullopt},
      {{"--graphicsX"}, std::nullopt},
      {{"--card", "c.csv", "check", "P"}, std::nullopt},
      {{"check", "P", "--card", "c.csv"}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    EXPECT_EQ(frontend::start_arguments(c.args, kMtmanalStartOptions), c.given) << shown;
  }
  // Without the program's options only --graphics starts it.
  EXPECT_EQ(frontend::start_arguments({"--card-lookup"}, {}), std::nullopt);
}

struct Prepared {
  frontend::PreparedRun run;
  std::string err;
};

Prepared prepare(const StartArguments& options, const FakeCardSystem& system) {
  std::ostringstream err;
  frontend::PreparedRun run = prepare_mtmanal_run(options, system, err);
  return {std::move(run), err.str()};
}

TEST(MtmanalStart, CardsThatStartTheProgram) {
  FakeCardSystem system;
  system.files["c.csv"] = "code,tmu,description\nR10A,10.5,reach\n";
  system.files["/home/a/.config/mtmstat/card.csv"] = system.files["c.csv"];
  system.variables["HOME"] = "/home/a";
  const StartArguments starts[] = {
      {}, {{"card", "c.csv"}}, {{"card-lookup", ""}}, {{"card", "x"}, {"card", "c.csv"}}};
  for (const StartArguments& options : starts) {
    const Prepared p = prepare(options, system);
    EXPECT_TRUE(static_cast<bool>(p.run.run)) << options.size();
    EXPECT_EQ(p.err, "");
  }
}

TEST(MtmanalStart, CardsThatRefuseTheStart) {
  FakeCardSystem system;
  system.files["bad.csv"] = "code,tmu,description\nR10A,-1,reach\nR10A,x,again\n";
  system.unreadable = "dir";
  struct Case {
    StartArguments options;
    int status;
    std::string err;
  } cases[] = {
      {{{"card", "bad.csv"}},
       3,
       "mtmanal: bad.csv:2:6: the TMU of R10A is negative: -1\n"
       "mtmanal: bad.csv:3:6: the TMU of R10A is not a number: 'x' (a decimal point: 10.5)\n"},
      {{{"card", "gone.csv"}, {"card-lookup", ""}}, 3, "mtmanal: gone.csv: no such card file\n"},
      {{{"card", "dir"}}, 3, "mtmanal: dir: not a regular file\n"},
      {{{"card", ""}}, 2, "mtmanal: the card file name is empty\n"},
      {{{"card-lookup", ""}}, 3, "no data card found"},
  };
  for (const Case& c : cases) {
    const Prepared p = prepare(c.options, system);
    EXPECT_FALSE(static_cast<bool>(p.run.run)) << c.err;
    EXPECT_EQ(p.run.status, c.status) << c.err;
    EXPECT_NE(p.err.find(c.err), std::string::npos) << p.err;
  }
}

}  // namespace
}  // namespace apps
