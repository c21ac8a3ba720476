// The standard time per unit from work sampling against worked textbook examples, and the
// figures the computation refuses.
#include "stats/standard_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace stats {
namespace {

// A worked three-element work-sampling example as it is taught in operations-management
// courses (found on a public teaching page that names no book, so its figures were also
// worked by hand): one shift of 400 minutes, 200 observations of three elements (70 at 80%,
// 80 at 120%, 50 at 110%), 150 units, an allowance of 10% taken as standard = normal / 0.9.
// The example rounds each figure to two decimals and adds the rounded standard times: 3.06.
TEST(StandardTime, ThreeElementTeachingExample) {
  const SamplingStudy study{400, 150, 0.10, AllowanceBasis::kTotalTime};
  const SampledActivity elements[] = {
      {"1", 70.0 / 200, 0.80}, {"2", 80.0 / 200, 1.20}, {"3", 50.0 / 200, 1.10}};
  const StandardTime times = standard_time(study, elements);
  struct Expected {
    double proportion, normal, standard;
  };
  const Expected book[] = {{0.35, 0.75, 0.83}, {0.40, 1.28, 1.42}, {0.25, 0.73, 0.81}};
  ASSERT_EQ(times.activities.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(times.activities[i].proportion, book[i].proportion);
    EXPECT_NEAR(times.activities[i].normal_minutes, book[i].normal, 0.005) << i;
    EXPECT_NEAR(times.activities[i].standard_minutes, book[i].standard, 0.005) << i;
  }
  EXPECT_DOUBLE_EQ(times.activities[0].observed_minutes, 140);
  EXPECT_NEAR(times.total_standard_minutes, 3.06, 0.01);
}

// The allowance factor as operations-management texts give it (e.g. W. J. Stevenson,
// Operations Management, McGraw-Hill, work-measurement supplement): an allowance of 10% of job time is a
// factor 1 + 0.10 = 1.10; one of 15% of the work day a factor 1 / (1 - 0.15) = 1.176.
TEST(StandardTime, AllowanceOnEitherBasis) {
  EXPECT_DOUBLE_EQ(standard_from_normal(1, 0.10, AllowanceBasis::kNormalTime), 1.10);
  EXPECT_NEAR(standard_from_normal(1, 0.15, AllowanceBasis::kTotalTime), 1.176, 0.0005);
  EXPECT_DOUBLE_EQ(standard_from_normal(2, 0, AllowanceBasis::kTotalTime), 2);
  // One activity: 480 minutes, 85% working at 110%, 420 units, 15% of normal time.
  const SampledActivity working[] = {{"working", 0.85, 1.10}};
  const StandardTime times = standard_time({480, 420, 0.15, AllowanceBasis::kNormalTime}, working);
  EXPECT_NEAR(times.activities[0].normal_minutes, 480 * 0.85 * 1.10 / 420, 1e-12);
  EXPECT_NEAR(times.total_standard_minutes, 480 * 0.85 * 1.10 / 420 * 1.15, 1e-12);
}

TEST(StandardTime, RefusesFiguresOutOfRange) {
  struct Case {
    SamplingStudy study;
    std::vector<SampledActivity> activities;
  };
  const SamplingStudy good{480, 100, 0.1, AllowanceBasis::kNormalTime};
  const Case cases[] = {
      {{0, 100, 0.1, AllowanceBasis::kNormalTime}, {{"a", 0.5, 1}}},
      {{480, 0, 0.1, AllowanceBasis::kNormalTime}, {{"a", 0.5, 1}}},
      {{480, 100, 1, AllowanceBasis::kTotalTime}, {{"a", 0.5, 1}}},  // a division by 0
      {{480, 100, -0.1, AllowanceBasis::kNormalTime}, {{"a", 0.5, 1}}},
      {good, {{"a", 1.2, 1}}},
      {good, {{"a", -0.1, 1}}},
      {good, {{"a", 0.5, 0}}},
      {good, {{"a", 0.6, 1}, {"b", 0.5, 1}}},
      {good, {}},
  };
  for (const Case& c : cases) EXPECT_THROW(standard_time(c.study, c.activities), std::invalid_argument);
}

}  // namespace
}  // namespace stats
