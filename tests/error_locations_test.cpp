// Every step of a program names its error location with a number no other step of the same
// program uses, so that the number the error trap shows leads to one place. A program's
// steps are those of the shared dialogues and of its own modules.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/console/errors.h"
#include "frontend/dialogues/introduction.h"
#include "frontend/dialogues/main_menu.h"
#include "frontend/dialogues/startup.h"
#include "frontend/dialogues/title_screens.h"
#include "mtm/chart_editing.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_review.h"
#include "mtm/facilities.h"
#include "mtm/mtm_program.h"
#include "mtm/observation_entry.h"
#include "mtm/sketch_launcher.h"
#include "mtm/summarization.h"
#include "mtm/summary_review.h"
#include "stats/chi_square.h"
#include "stats/confidence_limits.h"
#include "stats/distribution_tables.h"
#include "stats/normal_distribution.h"
#include "stats/random_sampling.h"
#include "stats/regression.h"
#include "stats/stat_program.h"
#include "stats/t_test.h"

namespace {

struct ModuleLocations {
  std::string module;
  std::vector<int> numbers;
};

template <typename List>
ModuleLocations locations_of(std::string module, const List& list) {
  ModuleLocations m{std::move(module), {}};
  for (auto location : list) m.numbers.push_back(frontend::location_number(location));
  return m;
}

std::vector<ModuleLocations> shared_dialogues() {
  return {locations_of("main_menu", frontend::kMainMenuLocations),
          locations_of("startup", frontend::kStartupLocations),
          locations_of("title_screens", frontend::kTitleScreenLocations),
          locations_of("introduction", frontend::kIntroductionLocations)};
}

// A program's locations: the shared dialogues' and those of its own modules.
std::vector<ModuleLocations> program(std::initializer_list<ModuleLocations> own) {
  std::vector<ModuleLocations> all = shared_dialogues();
  all.insert(all.end(), own);
  return all;
}

std::vector<ModuleLocations> mtmanal() {
  return program({locations_of("mtm_program", mtm::kMtmanalLocations),
                  locations_of("facilities", mtm::kFacilitiesLocations),
                  locations_of("chart_entry", mtm::kChartEntryLocations),
                  locations_of("chart_review", mtm::kChartReviewLocations),
                  locations_of("chart_editing", mtm::kChartEditingLocations),
                  locations_of("observation_entry", mtm::kObservationEntryLocations),
                  locations_of("summarization", mtm::kSummarizationLocations),
                  locations_of("summary_review", mtm::kSummaryReviewLocations),
                  locations_of("sketch_launcher", mtm::kSketchLauncherLocations)});
}

std::vector<ModuleLocations> statanal() {
  return program({locations_of("stat_program", stats::kStatanalLocations),
                  locations_of("random_sampling", stats::kRandomSamplingLocations),
                  locations_of("normal_distribution", stats::kNormalDistributionLocations),
                  locations_of("confidence_limits", stats::kConfidenceLimitsLocations),
                  locations_of("t_test", stats::kTTestLocations),
                  locations_of("chi_square", stats::kChiSquareLocations),
                  locations_of("regression", stats::kRegressionLocations),
                  locations_of("distribution_tables", stats::kDistributionTablesLocations)});
}

// Each number once in the program, and each a positive number (0 is "no step named yet").
void expect_unique(const std::vector<ModuleLocations>& program) {
  std::map<int, std::string> owner;
  for (const ModuleLocations& m : program) {
    for (int number : m.numbers) {
      EXPECT_GT(number, 0) << m.module;
      const auto [it, fresh] = owner.emplace(number, m.module);
      EXPECT_TRUE(fresh) << number << " is named in " << it->second << " and again in " << m.module;
    }
  }
}

// The help texts a profile hands the introduction are shown under locations of the program.
void expect_help_locations_named(const frontend::ProgramProfile& profile,
                                 const std::vector<ModuleLocations>& program) {
  for (const frontend::HelpText& help : profile.introduction) {
    bool named = false;
    for (const ModuleLocations& m : program) {
      for (int number : m.numbers) named = named || number == help.location;
    }
    EXPECT_TRUE(named) << help.command_line << " at " << help.location;
  }
}

TEST(ErrorLocations, NoTwoStepsOfMtmanalShareANumber) {
  expect_unique(mtmanal());
  expect_help_locations_named(mtm::mtmanal_profile(), mtmanal());
}

TEST(ErrorLocations, NoTwoStepsOfStatanalShareANumber) {
  expect_unique(statanal());
  expect_help_locations_named(stats::statanal_profile(), statanal());
}

}  // namespace
