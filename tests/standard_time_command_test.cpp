// statanal standard-time: the text and JSON of a worked example, ratings and allowances as
// fractions or percentages, and the usage it refuses (exit status 2, one line).
#include "stats/commands/standard_time_command.h"

#include <gtest/gtest.h>

#include "command_run.h"

namespace stats {
namespace {

testing_support::CommandOutcome run(const std::vector<std::string>& args) {
  frontend::MemoryCommandFiles files;
  return testing_support::run_in_memory("statanal", standard_time_command(), args, files);
}

// Panneerselvam's three elements (see standard_time_test.cpp).
const std::vector<std::string> kThreeElements = {
    "--total-minutes", "400",      "--units",           "150",      "--allowance", "10%",
    "--element",       "1=70@80%", "--element",         "2=80@1.2", "--element",   "3=50@110%",
    "--observations",  "200",      "--allowance-basis", "total"};

TEST(StandardTimeCommand, TextOfTheWorkedExample) {
  const auto outcome = run(kThreeElements);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "allowance: 10.0000% of total time\n"
            "activity         proportion   observed min   normal min/u standard min/u\n"
            "1                    0.3500       140.0000         0.7467         0.8296\n"
            "2                    0.4000       160.0000         1.2800         1.4222\n"
            "3                    0.2500       100.0000         0.7333         0.8148\n"
            "total                                              2.7600         3.0667\n");
}

TEST(StandardTimeCommand, JsonAndTheTwoWaysOfWritingShares) {
  const std::vector<std::string> common = {"--total-minutes", "480", "--units", "420", "--format", "json"};
  const std::vector<std::vector<std::string>> spellings = {
      {"--proportion", "0.85", "--rating", "1.10", "--allowance", "0.15"},
      {"--proportion=85%", "--rating=110%", "--allowance=15%", "--allowance-basis=normal"},
  };
  std::vector<std::string> outputs;
  for (const auto& spelling : spellings) {
    std::vector<std::string> args = common;
    args.insert(args.end(), spelling.begin(), spelling.end());
    const auto outcome = run(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    outputs.push_back(outcome.out);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(outputs[0].rfind(
                "{\"elements\":[{\"name\":\"activity\",\"proportion\":0.85,\"observed_minutes\":408,", 0),
            0u)
      << outputs[0];
  EXPECT_NE(outputs[0].find("\"total_standard_minutes\":1.2288"), std::string::npos) << outputs[0];
  // A name is written as a JSON string.
  const auto named = run({"--total-minutes", "60", "--units", "6", "--allowance", "0", "--element",
                          "say \"hi\"\\=3@1", "--observations", "6", "--format", "json"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("{\"name\":\"say \\\"hi\\\"\\\\\",\"proportion\":0.5,"), std::string::npos)
      << named.out;
}

TEST(StandardTimeCommand, RefusedUsage) {
  const std::vector<std::string> base = {"--total-minutes", "480", "--units", "420", "--allowance", "15%"};
  struct Case {
    std::vector<std::string> more;
    std::string message;
  };
  const Case cases[] = {
      {{"--proportion", "1.5", "--rating", "1"}, "--proportion must be from 0 to 1 (0% to 100%), not '1.5'"},
      {{"--proportion", "-5%", "--rating", "1"}, "--proportion must be from 0 to 1 (0% to 100%), not '-5%'"},
      {{"--proportion", "0.8", "--rating", "115"},
       "--rating must be above 0 and at most 2 (200%): write 1.15 or 115%, not '115'"},
      {{"--proportion", "0.8"}, "--rating is required"},
      {{"--proportion", "0.8", "--rating", "1", "--element", "a=1@1", "--observations", "2"},
       "give either --proportion and --rating, or --element and --observations"},
      {{}, "give either --proportion and --rating, or --element and --observations"},
      {{"--element", "a=1@1"}, "--observations is required"},
      {{"--element", "a=3@1", "--element", "b=2@1", "--observations", "4"},
       "the elements' counts add up to more than the 4 observations"},
      {{"--element", "a=-3@1", "--observations", "4"},
       "the count of a must be a whole number from 0, not '-3'"},
      {{"--element", "a3@1", "--observations", "4"}, "--element must be NAME=COUNT@RATING, not 'a3@1'"},
      {{"--element", "a=1@1", "--element", "a=1@1", "--observations", "4"}, "element a given twice"},
      {{"--element", "a=1@1", "--observations", "0"}, "--observations must be above 0"},
      {{"--proportion", "0.8", "--rating", "1", "--allowance", "100%"},
       "--allowance must be from 0 up to but not including 1 (100%): write 0.15 or 15%, not '100%'"},
      {{"--proportion", "0.8", "--rating", "1", "--allowance-basis", "job"},
       "--allowance-basis must be normal or total, not 'job'"},
      {{"--proportion", "0.8", "--rating", "1", "--units", "0"}, "--units must be above 0"},
      {{"--proportion", "0.8", "--rating", "1", "extra"}, "unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.more.begin(), c.more.end());
    const auto outcome = run(args);
    EXPECT_EQ(outcome.status, 2) << c.message;
    EXPECT_EQ(outcome.err,
              "statanal standard-time: " + c.message + " (try 'statanal standard-time --help')\n");
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace
}  // namespace stats
