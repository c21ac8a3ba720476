#pragma once
// The main menus, the project-name prompt and the menu frame.

#include <array>
#include <string>
#include <vector>

#include "frontend/console/console.h"
#include "frontend/console/errors.h"
#include "frontend/dialogues/program_profile.h"

namespace frontend {

/// Under display mode code 9 the two filled boxes behind a menu.
void draw_menu_frame(Screen& screen);

/// Draws the main menu and reads the choice at row 15, column 58. `project_name` is shown
/// on row 1 when given.
float run_main_menu(Console& console, const MainMenuTexts& texts, const std::string* project_name);

/// What a menu answer selects: 1 to 8 for a whole choice, 1 for a fraction between 1 and 8,
/// and 0 for an answer below 1 or above 8.
int menu_selection(float choice);

/// Clears the screen, asks the project name, clears the screen again.
std::string ask_project_name(Console& console);

/// The error locations of the main menu and the project-name prompt: the numbers the error trap shows.
#define DESK_MAIN_MENU_LOCATIONS(X) \
  X(kAskProjectName, 10)            \
  X(kShowMainMenu, 100)             \
  X(kReadMenuChoice, 110)
DESK_LOCATIONS(MainMenuLocation, kMainMenuLocations, DESK_MAIN_MENU_LOCATIONS)

}  // namespace frontend
