#include "frontend/introduction.h"

#include "frontend/answers.h"
#include "frontend/command_interpreter.h"
#include "frontend/errors.h"
#include "frontend/key_waits.h"

namespace frontend {

namespace {

void show_help_file(Runtime& rt, int location, const char* command_line) {
  set_error_location(location);
  run_command(rt, command_line);
  pause_prompt(rt.console);
  rt.console.clear();
}

}  // namespace

void run_introduction(Runtime& rt) {
  Console& console = rt.console;
  set_error_location(18001);
  console.locate(10, 30);
  const std::string wanted =
      console.prompt_text("Do you want the introduction ? Y Or N:<N>", QuestionMark::kYes);
  if (answer_is(wanted, 'N')) return;

  show_help_file(rt, 18002, "TYPE TIRMSG.HLP");
  show_help_file(rt, 18003, "TYPE WTY.HLP");
  show_help_file(rt, 18004, "TYPE SWR.HLP");
  if (rt.program == Program::kMtmanal) {
    show_help_file(rt, 18005, "TYPE MTMINT.HLP");
    show_help_file(rt, 18006, "TYPE MTMINTX.HLP");
  } else {
    show_help_file(rt, 18007, "TYPE STATINT.HLP");
  }

  set_error_location(18008);
  console.locate(10, 10);
  const std::string guide = console.prompt_text("DO YOU WANT TO READ TIR_INTR.TXT? Y/N: ");
  if (!answer_is(guide, 'Y')) return;
  console.clear();
  set_error_location(18009);
  run_command(rt, "TYPE TIR_INTR.TXT|MORE");
  pause_prompt(console);
}

}  // namespace frontend
