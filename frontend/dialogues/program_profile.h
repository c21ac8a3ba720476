#pragma once
// What a program hands the shared dialogues: its menu, its help texts, the words of its
// title screens and how its error trap and main loop behave. The shared dialogues know no
// program by name; each program defines one profile.

#include <string>
#include <vector>

namespace frontend {

struct MainMenuTexts {
  std::vector<std::string> choices;  ///< the eight choice lines, rows 5 to 12, column 30
  std::string choice_line;           ///< row 15, column 30
  bool clear_first = false;          ///< the menu clears the screen as its first step
};

/// A help text of the introduction and the error location it is shown under.
struct HelpText {
  int location;
  const char* command_line;
};

struct ProgramProfile {
  MainMenuTexts menu;
  /// The program's own help texts, shown after the three every program shows.
  std::vector<HelpText> introduction;
  /// Lines 3 and 4 of the explanatory text below the logo: what the work is about.
  const char* subject_lines[2];
  /// The title line of the welcome screen, row 12.
  const char* welcome_title;
  /// The program works on a named project: the main loop asks its name first, the menu
  /// shows it, and the error trap clears the screen and leads back to the name prompt.
  bool has_project = false;
  /// The program's name, as its changes are recorded under.
  const char* program_name = "";
};

}  // namespace frontend
