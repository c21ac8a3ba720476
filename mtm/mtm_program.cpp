#include "mtm/mtm_program.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/main_loop.h"
#include "mtm/change_journal.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_file.h"
#include "mtm/chart_review.h"
#include "mtm/facilities.h"
#include "mtm/observation_entry.h"
#include "mtm/observation_files.h"
#include "mtm/session.h"
#include "mtm/sketch_launcher.h"
#include "mtm/summary_review.h"

namespace mtm {

namespace {

// The dialogues that write a project claim it (one writer per project); the claim lasts
// until the choice ends, however it ends.
class ClaimLasting {
 public:
  explicit ClaimLasting(frontend::Disk& disk) : disk_(disk) {}
  ~ClaimLasting() { disk_.release_project(); }
  ClaimLasting(const ClaimLasting&) = delete;
  ClaimLasting& operator=(const ClaimLasting&) = delete;

 private:
  frontend::Disk& disk_;
};

JournalAuthor author_of(const frontend::ChangeAuthor& author) {
  return {author.user, author.host, author.program, author.version};
}

// The session's journal is the choice's until the choice ends, however it ends.
class JournalInUse {
 public:
  explicit JournalInUse(MtmSession& session) : session_(session) {}
  ~JournalInUse() { session_.journal = nullptr; }
  JournalInUse(const JournalInUse&) = delete;
  JournalInUse& operator=(const JournalInUse&) = delete;

 private:
  MtmSession& session_;
};

}  // namespace

void settle_project_files(frontend::FileTable& files, const std::string& project) {
  frontend::recover_commit(files.disk(), restore_commit_journal(project));
  ChartFiles(files, project).recover();
  ObservationFiles(files, project).recover();
}

namespace {

// Each choice journals its changes; its journal reads the files under the claim at the
// choice's first change, once what a kill left half done has been settled.
Next run_choice(MtmSession& session, int selection) {
  const ClaimLasting claim(session.rt.files.disk());
  ChangeJournal journal(session.rt.files.disk(), session.project, author_of(session.rt.author));
  journal.settle_files_with([&session] { settle_project_files(session.rt.files, session.project); });
  session.journal = &journal;
  const JournalInUse in_use(session);
  switch (selection) {
    case 1: return run_facilities_menu(session);
    case 2: return run_facilities_review(session);
    case 3: return run_chart_entry(session);
    case 4: return run_chart_review(session);
    case 5: return run_observation_menu(session);
    case 6: return run_summary_review(session);
    case 7: return run_sketch_launcher(session);
    case 8: return Next::kQuit;
    default: return Next::kProjectPrompt;
  }
}

}  // namespace

const frontend::ProgramProfile& mtmanal_profile() {
  static const frontend::ProgramProfile profile{
      {
          {
              "1. GENERAL INFORMATION FILE ENTRY        ",
              "2. REVIEW GENERAL INFORMATION            ",
              "3. CREATE OR EDIT ELEMENT ANALYSIS CHART ",
              "4. REVIEW ELEMENT ANALYSIS CHART         ",
              "5. CREATE MTM OBSERVATION & SUMMARY SHEET",
              "6. REVIEW MTM OBSERVATION & SUMMARY SHEET",
              "7. PC-KEY DRAW PART-WORK PLACE  SKETCHS  ",
              "8. QUIT                                  ",
          },
          "ENTER CHOICE 1 THROUGH 8:<1>             ",
          false,
      },
      {{frontend::location_number(MtmanalLocation::kShowProgramHelp), "TYPE MTMINT.HLP"},
       {frontend::location_number(MtmanalLocation::kShowProgramHelpMore), "TYPE MTMINTX.HLP"}},
      {" of paper work encountered in methods    ", " time measurement studies in Industrial  "},
      "   ELEMENT ANALYSIS  ",
      true,
      "mtmanal",
  };
  return profile;
}

namespace {

void run_session(MtmSession& session) {
  frontend::run_main_loop(session.rt, &session.project,
                          [&session](int selection) { return run_choice(session, selection); });
}

}  // namespace

void run_mtmanal(frontend::Runtime& rt) {
  MtmSession session{rt, ""};
  run_session(session);
}

void run_mtmanal_with_card(frontend::Runtime& rt, const MotionCard& card) {
  MtmSession session{rt, ""};
  session.card = &card;
  run_session(session);
}

}  // namespace mtm
