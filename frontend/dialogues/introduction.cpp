#include "frontend/dialogues/introduction.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/questions.h"
#include "frontend/interpreter/command_interpreter.h"

namespace frontend {

using enum IntroductionLocation;

namespace {

template <typename Location>
void show_help_file(Runtime& rt, Location location, const char* command_line) {
  set_error_location(location);
  run_command(rt, command_line);
  pause_prompt(rt.console);
  rt.console.clear();
}

}  // namespace

void run_introduction(Runtime& rt) {
  Console& console = rt.console;
  set_error_location(kAskIntroduction);
  console.locate(10, 30);
  if (!confirm(console, "Do you want the introduction ? Y Or N:<N>", DefaultAnswer::kYes,
               QuestionMark::kYes)) {
    return;
  }

  show_help_file(rt, kShowMessageHelp, "TYPE TIRMSG.HLP");
  show_help_file(rt, kShowWarrantyHelp, "TYPE WTY.HLP");
  show_help_file(rt, kShowSoftwareHelp, "TYPE SWR.HLP");
  for (const HelpText& help : rt.profile.introduction) show_help_file(rt, help.location, help.command_line);

  set_error_location(kAskGuide);
  console.locate(10, 10);
  if (!confirm(console, "DO YOU WANT TO READ TIR_INTR.TXT? Y/N: ", DefaultAnswer::kNo)) return;
  console.clear();
  set_error_location(kShowGuide);
  run_command(rt, "TYPE TIR_INTR.TXT|MORE");
  pause_prompt(console);
}

}  // namespace frontend
