#include "stats/standard_time.h"

#include <cmath>
#include <stdexcept>

namespace stats {

namespace {

void require(bool holds, const std::string& message) {
  if (!holds) throw std::invalid_argument(message);
}

void check_study(const SamplingStudy& study) {
  require(std::isfinite(study.total_minutes) && study.total_minutes > 0, "the total minutes must be above 0");
  require(std::isfinite(study.units) && study.units > 0, "the units must be above 0");
  require(study.allowance >= 0 && study.allowance < 1,
          "the allowance must be from 0 up to but not including 1 (100%)");
}

void check_activities(std::span<const SampledActivity> activities) {
  require(!activities.empty(), "no activity given");
  double sum = 0;
  for (const SampledActivity& a : activities) {
    require(a.proportion >= 0 && a.proportion <= 1, "the proportion of " + a.name + " must be from 0 to 1");
    require(std::isfinite(a.rating) && a.rating > 0, "the rating of " + a.name + " must be above 0");
    sum += a.proportion;
  }
  // The proportions of counts out of one number of observations add up to 1 at most, but
  // for the rounding of their quotients.
  require(sum <= 1 + 1e-12, "the proportions add up to more than 1");
}

}  // namespace

double standard_from_normal(double normal_minutes, double allowance, AllowanceBasis basis) {
  return basis == AllowanceBasis::kNormalTime ? normal_minutes * (1 + allowance)
                                              : normal_minutes / (1 - allowance);
}

StandardTime standard_time(const SamplingStudy& study, std::span<const SampledActivity> activities) {
  check_study(study);
  check_activities(activities);
  StandardTime result;
  for (const SampledActivity& a : activities) {
    ActivityTime time;
    time.name = a.name;
    time.proportion = a.proportion;
    time.observed_minutes = study.total_minutes * a.proportion;
    time.normal_minutes = time.observed_minutes * a.rating / study.units;
    time.standard_minutes = standard_from_normal(time.normal_minutes, study.allowance, study.basis);
    result.total_normal_minutes += time.normal_minutes;
    result.total_standard_minutes += time.standard_minutes;
    result.activities.push_back(std::move(time));
  }
  return result;
}

}  // namespace stats
