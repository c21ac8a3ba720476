#include "stats/stat_program.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/main_loop.h"
#include "stats/chi_square.h"
#include "stats/confidence_limits.h"
#include "stats/development.h"
#include "stats/distribution_tables.h"
#include "stats/normal_distribution.h"
#include "stats/random_sampling.h"
#include "stats/regression.h"
#include "stats/stat_session.h"
#include "stats/t_test.h"

namespace stats {

namespace {

Next run_choice(StatSession& session, int selection) {
  switch (selection) {
    case 1: return run_random_sampling(session);
    case 2: return run_normal_distribution(session);
    case 3: return run_confidence_limits(session);
    case 4: return run_t_test(session);
    case 5: return run_chi_square(session);
    case 6: return run_regression(session);
    case 7: return run_distribution_tables(session);
    case 8: return Next::kQuit;
    default: return Next::kMainMenu;
  }
}

}  // namespace

const frontend::ProgramProfile& statanal_profile() {
  static const frontend::ProgramProfile profile{
      {
          {
              "1. RANDOM NUMBERS FOR SAMPLING    ",
              "2. NORMAL DISTRIBUTION & DEVIATION",
              "3. CONFIDENCE LIMITS              ",
              "4. ``t'' TEST                     ",
              "5. CHI-SQUARE TEST                ",
              "6. LINEAR REGRESSION & CORRELATION",
              "7. DISTRIBUTION CURVE TABLES      ",
              "8. QUIT                           ",
          },
          "ENTER CHOICE 1 THROUGH 8:<1>  ",
          true,
      },
      {{frontend::location_number(StatanalLocation::kShowProgramHelp), "TYPE STATINT.HLP"}},
      {" of paper work encountered in statistical", " analysis studies in the Industrial      "},
      "     STATISTICS      ",
      false,
      "statanal",
  };
  return profile;
}

void run_statanal(frontend::Runtime& rt) {
  StatSession session{rt};
  frontend::run_main_loop(rt, nullptr, [&session](int selection) { return run_choice(session, selection); });
}

}  // namespace stats
