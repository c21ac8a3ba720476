// Every command of both programs as the programs run it: its help names its options, a bad
// option is one line and exit status 2, and one good run of each on a small fixture in a
// temporary directory, reached with -C DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "apps/mtmanal_commands.h"
#include "apps/statanal_commands.h"
#include "command_run.h"
#include "frontend/testing/memory_disk.h"
#include "posix_fixture.h"
#include "report_fixture.h"

namespace {

using testing_support::file_text;
using testing_support::run_program;

const frontend::CommandLineProgram* const kPrograms[] = {&apps::mtmanal_command_line(),
                                                         &apps::statanal_command_line()};

std::vector<std::string> command_names(const frontend::CommandLineProgram& program) {
  std::vector<std::string> names;
  for (const frontend::Command& command : program.commands) names.emplace_back(command.name);
  return names;
}

TEST(ProgramCommands, EveryCommandIsInItsTableAndItsHelp) {
  EXPECT_EQ(
      command_names(apps::mtmanal_command_line()),
      (std::vector<std::string>{"export", "report", "check", "import", "history", "restore", "print-pdf"}));
  EXPECT_EQ(command_names(apps::statanal_command_line()),
            (std::vector<std::string>{"observations", "schedule", "pchart", "standard-time", "print-pdf"}));
  for (const frontend::CommandLineProgram* program : kPrograms) {
    const std::string help = run_program(*program, {"--help"}).out;
    for (const frontend::Command& command : program->commands) {
      EXPECT_NE(help.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
    }
  }
}

TEST(ProgramCommands, HelpNamesEveryOption) {
  for (const frontend::CommandLineProgram* program : kPrograms) {
    for (const frontend::Command& command : program->commands) {
      const std::string name(command.name);
      const testing_support::CommandOutcome o = run_program(*program, {name, "--help"});
      EXPECT_EQ(o.status, 0) << name;
      EXPECT_EQ(o.err, "") << name;
      EXPECT_EQ(o.out.rfind("Usage: " + std::string(program->name) + " " + name + " ", 0), 0u) << o.out;
      for (const frontend::CommandOption& option : command.options) {
        EXPECT_NE(o.out.find("--" + std::string(option.long_name)), std::string::npos)
            << name << " --" << option.long_name;
      }
      EXPECT_NE(o.out.find("  -C DIR"), std::string::npos) << name;
    }
  }
}

TEST(ProgramCommands, BadOptionIsOneLineAndStatusTwo) {
  for (const frontend::CommandLineProgram* program : kPrograms) {
    for (const frontend::Command& command : program->commands) {
      const std::string where = std::string(program->name) + " " + std::string(command.name);
      for (const char* bad : {"--no-such-option", "-%"}) {
        const testing_support::CommandOutcome o = run_program(*program, {std::string(command.name), bad});
        EXPECT_EQ(o.status, 2) << where << " " << bad;
        EXPECT_EQ(o.out, "") << where;
        EXPECT_EQ(o.err.rfind(where + ": ", 0), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_NE(o.err.find("(try '" + where + " --help')\n"), std::string::npos) << o.err;
      }
    }
  }
}

// The small project and a short printer file in the folder "study".
void put_study() {
  frontend::MemoryDisk disk;
  report_fixture::put_project(disk, "PRESS1");
  std::filesystem::create_directory("study");
  for (const std::string& name : disk.names()) testing_support::write_file("study/" + name, disk.text(name));
  testing_support::write_file("study/LPT1.TXT", " RANDOM NUMBERS \xB0\r\n  12  07\r\n\f  33\r\n");
}

TEST(ProgramCommands, EachCommandRunsInTheDirectoryGiven) {
  testing_support::TempDirectory temp;
  put_study();
  struct Case {
    const frontend::CommandLineProgram* program;
    std::vector<std::string> args;
    std::string output;    // a file the command writes into study/ ("" for standard output)
    std::string mentions;  // text the output holds
  };
  const Case cases[] = {
      {&apps::mtmanal_command_line(), {"report", "PRESS1", "--all", "-o", "r.txt"}, "r.txt", "NORTH PLANT"},
      {&apps::mtmanal_command_line(), {"report", "PRESS1", "--chart", "-o", "r.pdf"}, "r.pdf", "%PDF-"},
      {&apps::mtmanal_command_line(),
       {"print-pdf", "-o", "m.txt"},
       "m.txt",
       " RANDOM NUMBERS ░\n  12  07\n\f  33\n"},
      {&apps::statanal_command_line(), {"print-pdf", "LPT1.TXT", "-o", "s.pdf"}, "s.pdf", "%PDF-"},
      {&apps::statanal_command_line(),
       {"observations", "--p", "0.3", "--absolute-accuracy", "0.03"},
       "",
       "observations: 897\n"},
      {&apps::statanal_command_line(),
       {"schedule", "--start", "08:00", "--end", "08:03", "--count", "3", "--seed", "5"},
       "",
       "seed: 5\nday 1\n08:00\n08:01\n08:02\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-C", "study"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing_support::CommandOutcome o = run_program(*c.program, args);
    EXPECT_EQ(o.status, 0) << c.args[0] << ": " << o.err;
    EXPECT_EQ(o.err, "") << c.args[0];
    const std::string text = c.output.empty() ? o.out : file_text("study/" + c.output);
    EXPECT_NE(text.find(c.mentions), std::string::npos) << c.args[0] << ": " << text.substr(0, 200);
  }
}

// A failing command names the file and the reason in words; the code and location of the
// run-time error are for the interactive error trap only. Both commands that take a project
// refuse a path separator in the same words.
TEST(ProgramCommands, FailuresNameTheFileAndTheReasonInWords) {
  testing_support::TempDirectory temp;
  put_study();
  std::filesystem::remove("study/PRESS1OE.DTA");
  testing_support::write_file("study/EMPTYEC.DTA", "");
  const std::string separator = "'a/b': a project name may not hold a path separator (/ or \\)\n";
  struct Case {
    const frontend::CommandLineProgram* program;
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {&apps::mtmanal_command_line(),
       {"report", "PRESS1", "--summary", "-o", "r.txt"},
       "mtmanal report: PRESS1OE.DTA: no such file\n"},
      {&apps::mtmanal_command_line(),
       {"report", "NONE", "--chart", "-o", "r.txt"},
       "mtmanal report: NONEEC.DTA: no such file\n"},
      {&apps::mtmanal_command_line(),
       {"report", "EMPTY", "--chart", "-o", "r.txt"},
       "mtmanal report: EMPTYEC.DTA: the file ends too early (empty or cut short)\n"},
      {&apps::mtmanal_command_line(),
       {"export", "EMPTY", "--format", "csv"},
       "mtmanal export: EMPTYEA.DTA: no such file\n"},
      {&apps::mtmanal_command_line(),
       {"print-pdf", "NONE.TXT", "-o", "p.txt"},
       "mtmanal print-pdf: NONE.TXT: no such file\n"},
      {&apps::statanal_command_line(),
       {"print-pdf", "NONE.TXT", "-o", "p.txt"},
       "statanal print-pdf: NONE.TXT: no such file\n"},
      {&apps::mtmanal_command_line(),
       {"report", "a/b", "--all", "-o", "r.txt"},
       "mtmanal report: " + separator},
      {&apps::mtmanal_command_line(), {"export", "a/b"}, "mtmanal export: " + separator},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-C", "study"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing_support::CommandOutcome o = run_program(*c.program, args);
    EXPECT_EQ(o.status, 1) << c.err;
    EXPECT_EQ(o.err, c.err);
  }
}

}  // namespace
