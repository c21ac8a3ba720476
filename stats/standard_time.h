#pragma once
// The standard time per unit from a work-sampling study: of the study's T minutes, the
// share p of observations on an activity gives its observed minutes T·p; rated at R and
// spread over the U units made, its normal time per unit T·p·R/U; with the allowance A,
// its standard time per unit.

#include <span>
#include <string>
#include <vector>

namespace stats {

/// What the allowance A is a share of: normal time (standard = normal × (1 + A)) or the
/// total time worked (standard = normal ÷ (1 − A)).
enum class AllowanceBasis { kNormalTime, kTotalTime };

struct SamplingStudy {
  double total_minutes = 0;  ///< T, > 0
  double units = 0;          ///< U, the units made in T, > 0
  double allowance = 0;      ///< A, from 0 up to but not including 1
  AllowanceBasis basis = AllowanceBasis::kNormalTime;
};

/// An activity as sampled: its share of the observations and its performance rating.
struct SampledActivity {
  std::string name;
  double proportion = 0;  ///< p, from 0 to 1
  double rating = 1;      ///< R, > 0 (1.15 for 115%)
};

struct ActivityTime {
  std::string name;
  double proportion = 0;
  double observed_minutes = 0;  ///< T·p
  double normal_minutes = 0;    ///< per unit
  double standard_minutes = 0;  ///< per unit
};

struct StandardTime {
  std::vector<ActivityTime> activities;
  double total_normal_minutes = 0;
  double total_standard_minutes = 0;
};

/// The standard time of a normal time under an allowance on its basis.
double standard_from_normal(double normal_minutes, double allowance, AllowanceBasis basis);

/// The times of each activity and their totals. Throws std::invalid_argument, naming the
/// quantity, when a figure is outside the range its comment gives or the proportions add up
/// to more than 1.
StandardTime standard_time(const SamplingStudy& study, std::span<const SampledActivity> activities);

}  // namespace stats
