#pragma once
// What mtmanal keeps for its whole run besides the front end: the project name and the
// values last typed for a chart line, and the data card chart entry may use.

#include <string>

#include "frontend/dialogues/runtime.h"
#include "mtm/chart_line.h"
#include "mtm/motion_card.h"

namespace mtm {
class ChangeJournal;
}

namespace mtm {

using frontend::Next;

struct MtmSession {
  frontend::Runtime& rt;
  std::string project;              ///< as typed at the project-name prompt, unchecked
  TypedChartLine preceding_line{};  ///< shown above the next chart line to be entered
  /// The data card an empty answer at a TMU prompt takes its value from; none by default.
  const MotionCard* card = nullptr;
  ChangeJournal* journal = nullptr;  ///< records the running choice's changes (none: not kept)

  frontend::Console& console() { return rt.console; }
  /// A per-project data file name: the project name followed by the suffix.
  std::string file_name(const char* suffix) const { return project + suffix; }
  /// Shows "PROJECT: " and the project name at the cursor, and ends the line.
  void show_project_line() {
    console().show("PROJECT: ");
    console().show(project);
    console().end_line();
  }
  /// Clears the screen and shows the project line from row 2, column 1.
  void show_project_screen() {
    console().clear();
    console().locate(2, 1);
    show_project_line();
  }
};

}  // namespace mtm
