#include "mtm/observation_entry.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "mtm/observation_files.h"
#include "mtm/summarization.h"

namespace mtm {

using enum ObservationEntryLocation;

using frontend::set_error_location;

namespace {

constexpr const char* kMenuIntroduction[] = {
    "  IN THIS SECTION YOU WILL DOCUMENT YOUR OBSERVATIONS, AND SUMMARIZE",
    "YOUR TIME DATA FROM ELEMENT ANALYSIS.  FOR 8 OF THE CATEGORIES IN THE",
    "OBSERVATION SECTION THE FIELDS ARE BROKEN INTO 3 PARTS, OF EITHER 22",
    "OR 35 CHARACTER LENGTHS.  SO THAT YOU ARE ALLOWED FROM 66 TO 105    ",
    "CHARACTERS TO DESCRIBE THE CATEGORY.  THESE CATEGORIES ARE: EQUIPMENT,",
    "TOOLS, MATERIALS, MATERIAL HANDLING, SAFETY, QUALITY, RELATED ANALYSES,",
    "AND REMARKS.  EACH CATEGORY WILL SHOW THE MAXIMUM CHARACTERS PER PART.",
};

struct CategoryScreen {
  const char* heading;
  const char* prompt;
};

// In the order of the categories (and of the record).
constexpr CategoryScreen kCategoryScreens[kCategoryCount] = {
    {"EQUIPMENT IN 3 PARTS: ", "ENTER FURNITURE & EQUIPMENT (UP TO 22 CHAR.): "},
    {"TOOLS IN 3 PARTS: ", "ENTER TOOLS (UP TO 22 CHAR.): "},
    {"MATERIALS IN 3 PARTS: ", "ENTER MATERIALS (UP TO 22 CHAR.): "},
    {"MATERIAL HANDLING IN 3 PARTS: ", "ENTER MATERIAL HANDLING (UP TO 35 CHAR.): "},
    {"SAFETY IN 3 PARTS: ", "ENTER SAFETY (UP TO 22 CHAR.): "},
    {"QUALITY IN 3 PARTS: ", "ENTER QUALITY (UP TO 22 CHAR.): "},
    {"RELATED ANALYSIS IN 3 PARTS: ", "ENTER RELATED ANALYSES (UP TO 22 CHAR.): "},
    {"REMARKS IN 3 PARTS: ", "ENTER REMARKS (UP TO 35 CHAR.): "},
};

float ask_selection(frontend::Console& console) {
  for (;;) {
    console.clear();
    for (int i = 0; i < 7; ++i) console.show_at(3 + i, 5, kMenuIntroduction[i]);
    console.show_at(11, 10, "1. OBSERVATION   ");
    console.show_at(12, 10, "2. SUMMERIZATION ");
    console.show_at(13, 10, "3. MAIN MENU     ");
    console.locate(15, 10);
    const float s = console.prompt_number("MAKE SELECTION: ");
    if (s >= 1 && s <= 3) return s;
  }
}

void ask_header(MtmSession& session, Observation& observation) {
  frontend::Console& c = session.console();
  Observation confirmed = frontend::ask_until_confirmed(c, "ARE ALL ENTRIES CORRECT? Y/N: ", [&] {
    session.show_project_screen();
    Observation o;
    o.part_name = c.prompt_text("ENTER PART NAME (UP TO 22 CHAR.): ");
    o.part_number = c.prompt_text("ENTER PART NUMBER (UP TO 5 CHAR.): ");
    o.department = c.prompt_text("ENTER DEPARTMENT (UP TO 5 CHAR.): ");
    o.operation_name = c.prompt_text("ENTER OPERATION NAME (UP TO 22 CHAR.): ");
    o.operation_number = c.prompt_text("ENTER OPERATION NUMBER (UP TO 3 CHAR.): ");
    o.date = c.prompt_text("ENTER DATE (UP TO 8 CHAR.): ");
    o.analyst = c.prompt_text("ENTER ANALYST'S NAME(UP TO 22 CHAR.): ");
    o.approval = c.prompt_text("ENTER APPROVAL NAME (UP TO 22 CHAR.): ");
    // The duration is asked before the completions, though stored after them.
    o.duration = c.prompt_text("ENTER ACTIVITY DURATION-HR,DAY,WK,MO,ETC.(UP TO 5 CHAR.)");
    o.completions = c.prompt_number("ENTER ACTIVITY-# OF COMPLETIONS DURING DURATION (UP TO 6 CHAR.): ");
    return o;
  });
  confirmed.categories = observation.categories;
  observation = confirmed;
}

void ask_category(frontend::Console& c, int category, Observation& observation) {
  const CategoryScreen& screen = kCategoryScreens[category];
  observation.categories[static_cast<size_t>(category)] =
      frontend::ask_until_confirmed(c, "ARE ALL ENTRIES CORRECT? Y/N:<Y> ", [&] {
        c.clear();
        c.locate(2, 1);
        c.show(screen.heading);
        c.end_line();
        std::array<std::string, 3> parts;
        for (std::string& part : parts) part = c.prompt_text(screen.prompt);
        return parts;
      });
}

Next run_observation_entry(MtmSession& session, ObservationFiles& files) {
  Observation observation;
  ask_header(session, observation);
  for (int category = 0; category < kCategoryCount; ++category) {
    ask_category(session.console(), category, observation);
  }
  // The one write: an observation left halfway keeps the previous record.
  set_error_location(kWriteObservation);
  files.write_observation(observation);
  frontend::pause_prompt(session.console());
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace

Next run_observation_menu(MtmSession& session) {
  set_error_location(kOpenObservationFiles);
  ObservationFiles files(session.rt.files, session.project, session.journal);
  session.rt.files.disk().claim_project(session.project);
  files.open();
  set_error_location(kAskObservationChoice);
  const float selection = ask_selection(session.console());
  if (selection == 1) return run_observation_entry(session, files);
  if (selection == 2) return run_summarization(session);
  frontend::pause_prompt(session.console());
  session.console().clear();
  return Next::kMainMenu;
}

}  // namespace mtm
