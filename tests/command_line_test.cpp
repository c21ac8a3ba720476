// The command line: help and version texts, options before and after a command, -C DIR,
// and one line on standard error with exit status 2 for every bad argument.
#include "frontend/command_line/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/mtmanal_commands.h"
#include "apps/statanal_commands.h"
#include "posix_fixture.h"

namespace {

using frontend::CommandOption;

// What the recording command was given: its arguments and the directory it ran in.
std::vector<std::string> seen_args;
std::filesystem::path seen_directory;

constexpr CommandOption kOptions[] = {
    {"format", 0, "FORMAT", "the format"},
    {"output", 'o', "PATH", "the output"},
    {"all", 'a', "", "everything"},
};

int record(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  seen_args = args;
  seen_directory = std::filesystem::current_path();
  out << "ran";
  return 0;
}

int fail(const std::vector<std::string>&, std::ostream&, std::ostream&) {
  throw frontend::CommandFailure("P1EA.DTA: file not found");
}

int refuse(const std::vector<std::string>&, std::ostream&, std::ostream&) {
  throw frontend::UsageError("missing PROJECT");
}

const frontend::Command kCommands[] = {
    {"run", "[-a] [--format F] [-o PATH] ARG...", "Records what it gets.", kOptions, record},
    {"fail", "", "Fails.", {}, fail},
    {"refuse", "", "Refuses its arguments.", {}, refuse},
};

const frontend::CommandLineProgram kProgram{"tool", "pkg", "9.8.7", "A tool.", "Interactive.", kCommands};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(const frontend::CommandLineProgram& program, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = frontend::run_command_line(program, args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, BadUsageIsOneLineAndStatusTwo) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--foo"}, "tool: unrecognized option '--foo' (try 'tool --help')\n"},
      {{"-x", "run"}, "tool: invalid option -- 'x' (try 'tool --help')\n"},
      {{"-C"}, "tool: option requires an argument -- 'C' (try 'tool --help')\n"},
      {{"--help=yes"}, "tool: option '--help' doesn't allow an argument (try 'tool --help')\n"},
      {{}, "tool: missing command (try 'tool --help')\n"},
      {{"-C", "."}, "tool: missing command (try 'tool --help')\n"},
      {{"walk"}, "tool: unknown command 'walk' (try 'tool --help')\n"},
      {{"run", "--foo"}, "tool run: unrecognized option '--foo' (try 'tool run --help')\n"},
      {{"run", "--format"}, "tool run: option '--format' requires an argument (try 'tool run --help')\n"},
      {{"run", "-o"}, "tool run: option requires an argument -- 'o' (try 'tool run --help')\n"},
      {{"run", "--all=1"}, "tool run: option '--all' doesn't allow an argument (try 'tool run --help')\n"},
      {{"run", "--version"}, "tool run: unrecognized option '--version' (try 'tool run --help')\n"},
      {{"refuse"}, "tool refuse: missing PROJECT (try 'tool refuse --help')\n"},
      // --graphics=MODE alone starts the interactive program before the command line is read.
      {{"--graphics"}, "tool: option '--graphics' requires an argument (try 'tool --help')\n"},
      {{"--graphics=sixel", "run"},
       "tool: option '--graphics' is for the interactive program: give it alone (try 'tool --help')\n"},
      {{"--help", "walk"}, "tool: unknown command 'walk' (try 'tool --help')\n"},
  };
  for (const auto& [args, err] : cases) {
    const Outcome o = run(kProgram, args);
    EXPECT_EQ(o.status, 2) << err;
    EXPECT_EQ(o.err, err);
    EXPECT_EQ(o.out, "");
  }
}

TEST(CommandLine, OptionsAndOperandsReachTheCommandAsGiven) {
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"run", "P1", "--format", "csv"}, {"P1", "--format", "csv"}},
      {{"run", "--format=csv", "-oX", "P1"}, {"--format=csv", "-oX", "P1"}},
      {{"run", "--", "--help", "-C"}, {"--", "--help", "-C"}},  // operands after "--"
      {{"run", "-", "-a"}, {"-", "-a"}},
  };
  for (const auto& [args, passed] : cases) {
    const Outcome o = run(kProgram, args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(seen_args, passed);
  }
  const frontend::ParsedArguments parsed = frontend::parse_arguments(
      {"P1", "--format=csv", "-ao", "OUT", "--", "-x", "--output", "LAST"}, kOptions);
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"P1", "-x", "--output", "LAST"}));
  EXPECT_EQ(parsed.value_or("format", "xlsx"), "csv");
  EXPECT_EQ(parsed.value_or("output", ""), "OUT");
  EXPECT_TRUE(parsed.has("all"));
  EXPECT_EQ(frontend::parse_arguments({"-o", "A", "--output=B"}, kOptions).value_or("output", ""), "B");
}

constexpr CommandOption kReportLikeOptions[] = {
    {"output", 'o', "FILE", ""}, {"all", 0, "", ""}, {"exclude", 0, "RANGE", ""}};

TEST(ParseArguments, OptionsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
    bool all;
    std::vector<std::string> operands;
  };
  const Case cases[] = {
      {{"P", "-o", "x.pdf"}, "x.pdf", false, {"P"}},
      {{"-ox.pdf", "P", "--all"}, "x.pdf", true, {"P"}},
      {{"--output=x.pdf", "P"}, "x.pdf", false, {"P"}},
      {{"--output", "x.pdf", "-o", "y.txt"}, "y.txt", false, {}},  // the last one counts
      {{"--", "-o", "x.pdf"}, "", false, {"-o", "x.pdf"}},
      {{"-", "--all"}, "", true, {"-"}},
      {{"-o", "--all"}, "--all", false, {}},  // a value may begin with a dash
  };
  for (const Case& c : cases) {
    const frontend::ParsedArguments parsed = frontend::parse_arguments(c.args, kReportLikeOptions);
    EXPECT_EQ(parsed.value_or("output", ""), c.output) << c.args[0];
    EXPECT_EQ(parsed.has("all"), c.all) << c.args[0];
    EXPECT_EQ(parsed.operands, c.operands) << c.args[0];
  }
  // Every value of a repeated option, in order.
  const frontend::ParsedArguments breaks =
      frontend::parse_arguments({"--exclude", "A", "P", "--exclude=B", "--exclude", ""}, kReportLikeOptions);
  EXPECT_EQ(breaks.all("exclude"), (std::vector<std::string>{"A", "B", ""}));
  EXPECT_EQ(breaks.value_or("exclude", "none"), "");
  EXPECT_TRUE(breaks.all("output").empty());
}

TEST(ParseArguments, BadArgumentsSayWhich) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-x"}, "invalid option -- 'x'"},
      {{"--chart"}, "unrecognized option '--chart'"},
      {{"-o"}, "option requires an argument -- 'o'"},
      {{"P", "--output"}, "option '--output' requires an argument"},
      {{"--all=yes"}, "option '--all' doesn't allow an argument"},
  };
  for (const auto& [args, message] : cases) {
    try {
      frontend::parse_arguments(args, kReportLikeOptions);
      ADD_FAILURE() << message;
    } catch (const frontend::UsageError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(CommandLine, DirectoryChangeBeforeTheCommand) {
  testing_support::TempDirectory temp;
  std::filesystem::create_directories("a/b");
  const std::filesystem::path base = std::filesystem::current_path();
  const std::pair<std::vector<std::string>, std::filesystem::path> cases[] = {
      {{"-C", "a", "run", "X"}, "a"},
      {{"-Ca", "run", "X"}, "a"},
      {{"run", "X", "-C", "a"}, "a"},
      {{"-C", "a", "run", "-C", "b", "X"}, "a/b"},  // each relative to the one before
  };
  for (const auto& [args, dir] : cases) {
    std::filesystem::current_path(base);
    const Outcome o = run(kProgram, args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(seen_directory, base / dir);
    EXPECT_EQ(seen_args, std::vector<std::string>{"X"});  // -C DIR is not passed on
  }
  std::filesystem::current_path(base);
  const Outcome missing = run(kProgram, {"-C", "nowhere", "run"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "tool: cannot change to directory 'nowhere': No such file or directory\n");
  const Outcome late = run(kProgram, {"run", "-C", "nowhere"});
  EXPECT_EQ(late.status, 1);
  EXPECT_EQ(late.err, "tool run: cannot change to directory 'nowhere': No such file or directory\n");
}

TEST(CommandLine, FailureIsOneLineAndStatusOne) {
  const Outcome o = run(kProgram, {"fail"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "tool fail: P1EA.DTA: file not found\n");
}

TEST(CommandLine, HelpAndVersion) {
  const Outcome version = run(kProgram, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tool (pkg) 9.8.7\n");
  const Outcome help = run(kProgram, {"--help", "--foo"});  // the first option acts
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tool [-C DIR] [COMMAND [ARGUMENTS]]\nA tool.\n", 0), 0u) << help.out;
  for (const char* line : {"  run [-a] [--format F] [-o PATH] ARG...\n", "      Records what it gets.\n",
                           "  -C DIR", "  --version"}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  const Outcome command_help = run(kProgram, {"run", "X", "--help"});
  EXPECT_EQ(command_help.status, 0);
  // --help before a command's name shows that command's help.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help", "run"},
                                               {"-C", ".", "--help", "run"},
                                               {"--help", "-C", ".", "run"}}) {
    const Outcome before = run(kProgram, args);
    EXPECT_EQ(before.status, 0) << args.back();
    EXPECT_EQ(before.out, command_help.out) << args.size();
  }
  EXPECT_EQ(command_help.out.rfind("Usage: tool run [-a] [--format F] [-o PATH] ARG... [-C DIR]\n", 0), 0u);
  for (const char* line : {"  --format FORMAT     the format\n", "  -o, --output PATH   the output\n",
                           "  -a, --all           everything\n", "  -C DIR"}) {
    EXPECT_NE(command_help.out.find(line), std::string::npos) << line;
  }
}

// The real programs: their version is the project's, of the release the welcome screen
// names (2.5), and every help line fits 80 columns.
TEST(CommandLine, TheProgramsHelpAndVersion) {
  for (const frontend::CommandLineProgram* program :
       {&apps::mtmanal_command_line(), &apps::statanal_command_line()}) {
    const std::string name(program->name);
    const Outcome version = run(*program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(name + " (mtmstat) 2.5.", 0), 0u) << version.out;
    const Outcome help = run(*program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const frontend::Command& command : program->commands) {
      EXPECT_EQ(run(*program, {std::string(command.name), "--help"}).status, 0) << command.name;
    }
  }
  EXPECT_NE(run(apps::mtmanal_command_line(), {"--help"}).out.find("  export PROJECT"), std::string::npos);
}

}  // namespace
