#include "frontend/dialogues/error_trap.h"

#include "frontend/dialogues/key_waits.h"

namespace frontend {

void run_error_trap(Runtime& rt, const RunError& error) {
  Console& con = rt.console;
  if (rt.profile.has_project) con.clear();
  con.locate(10, 10);
  con.show("ERROR TYPE");
  con.show_number(error.code());
  con.show("AT ADDRESS");
  con.show_number(error.location());
  con.end_line();
  pause_prompt(con);
  try {
    rt.files.close_all();
  } catch (const RunError&) {
    // Every record was written when it was confirmed; a failing close loses nothing more.
  }
}

}  // namespace frontend
