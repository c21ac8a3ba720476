#include "frontend/dialogues/main_menu.h"

#include <cmath>

#include "frontend/console/errors.h"
#include "frontend/dialogues/frames.h"

namespace frontend {

using enum MainMenuLocation;

void draw_menu_frame(Screen& screen) {
  if (screen.mode() != 9) return;
  draw_frame(screen, kMenuFrame, kTitleColours);
}

float run_main_menu(Console& con, const MainMenuTexts& texts, const std::string* project_name) {
  set_error_location(kShowMainMenu);
  if (texts.clear_first) con.clear();
  draw_menu_frame(con.screen());
  if (project_name != nullptr) {
    con.show("PROJECT NAME: ");
    con.show(*project_name);
    con.end_line();
  }
  for (size_t i = 0; i < texts.choices.size(); ++i) {
    con.show_at(5 + static_cast<int>(i), 30, texts.choices[i]);
    con.end_line();
  }
  con.show_at(15, 30, texts.choice_line);
  con.locate(15, 58);
  set_error_location(kReadMenuChoice);
  return con.prompt_number("");
}

int menu_selection(float choice) {
  if (choice < 1 || choice > 8) return 0;
  if (choice == std::floor(choice)) return static_cast<int>(choice);
  return 1;
}

std::string ask_project_name(Console& con) {
  set_error_location(kAskProjectName);
  con.clear();
  const std::string name = con.prompt_text("ENTER PROJECT NAME (UP TO 6 CHAR.): ");
  con.clear();
  return name;
}

}  // namespace frontend
