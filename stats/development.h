#pragma once
// The development dialogues: the normal distribution, its sub-menu, and the confidence
// limits, t test and chi-square test that the sub-menu leads to and that return into it,
// and the distribution tables' way into the confidence limits.
// Each step returns the next stage; one loop dispatches on it, so going round the
// sub-menu any number of times does not deepen the call stack.

#include <string_view>

#include "stats/stat_session.h"

namespace stats {

enum class Stage {
  kNormalDistribution,  ///< a new normal distribution, from its reset
  kSubMenu,             ///< the development sub-menu
  kConfidenceLimits,    ///< the confidence limits from their developed check
  kConfidenceValues,    ///< the confidence limits from the values to use (tables' way back)
  kTTest,
  kChiSquare,
  kTables,  ///< the distribution tables, asked for by the confidence limits
  kMainMenu,
};

/// Runs the development dialogues from `start` until one of them leaves for the main menu.
Next run_development(StatSession& session, Stage start);

/// Main-menu choice 7: the distribution tables, and from their entry 5 the confidence limits
/// at the values to use, going on in the development dialogues.
Next run_distribution_tables(StatSession& session);

// The stages, each defined beside its dialogue.
Stage develop_normal_distribution(StatSession& session);
Stage development_sub_menu(StatSession& session);
Stage confidence_limits_from_start(StatSession& session);
Stage confidence_limits_from_values(StatSession& session);
Stage t_test(StatSession& session);
Stage chi_square_test(StatSession& session);

/// The opening question of the confidence limits, t test and chi-square test: true when
/// the user says the normal distribution is developed and the sample counter agrees.
bool developed_check(StatSession& session);

/// "FOR PRINTOUT PRESS SHIFT PRINT SCREEN." at row 12, column 10, then the pause prompt.
void print_screen_advice(StatSession& session);

/// The opening of the confidence limits and the chi-square test: the developed check, the
/// print-screen advice on a cleared screen, then a cleared screen with `title` and the item
/// name on row 2, the line not ended. False when the data is not developed.
bool open_developed_heading(StatSession& session, std::string_view title);

}  // namespace stats
