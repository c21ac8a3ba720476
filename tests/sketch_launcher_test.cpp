// Main-menu choice 7 of mtmanal: the drawing program, with and without it installed.
#include "mtm/sketch_launcher.h"

#include <gtest/gtest.h>

#include "frontend/console/errors.h"
#include "harness.h"
#include "mtm/mtm_program.h"

using frontend::MemoryCommandSeam;
using frontend::Next;
using testing_support::Harness;

namespace {

// Runs the launcher against an in-memory command interpreter and checks the menu step it returns,
// the directory left current and what stands on the screen. The helper opens a session for project
// P1 and stores the step through a pointer. A run that stops to wait for a key therefore leaves
// the caller's kQuit untouched. In these tests h.run gives true when the launcher came back and
// false when the key script ran out first, and keys typed later are used by the next run.
Next launch(frontend::Runtime& rt, Next* next) {
  mtm::MtmSession session{rt, "P1"};
  *next = mtm::run_sketch_launcher(session);
  return *next;
}

TEST(SketchLauncher, RunsTheDrawingProgramInItsDirectoryAndStaysThere) {
  Harness h;
  h.commands.add_program("KD_DRAW", [&] { h.console.show_at(5, 5, "DRAWING"); });
  Next next = Next::kQuit;
  EXPECT_TRUE(h.run([&](frontend::Runtime& rt) { launch(rt, &next); }));
  EXPECT_EQ(next, Next::kMainMenu);
  ASSERT_EQ(h.commands.starts().size(), 1u);
  EXPECT_EQ(h.commands.starts()[0].directory, MemoryCommandSeam::kPrograms);
  EXPECT_EQ(h.commands.current_directory(), MemoryCommandSeam::kPrograms);
  EXPECT_EQ(h.dump().find("DRAWING"), std::string::npos);  // the screen was cleared after it
}

TEST(SketchLauncher, NotInstalledShowsTheInterpretersMessagesAndComesBack) {
  // Without the directory both commands fail and the current directory stays at home. With it the
  // change of directory succeeds and just the program start fails, so the programs directory stays
  // current.
  for (bool with_directory : {false, true}) {
    Harness h;
    if (with_directory) h.commands.add_directory(MemoryCommandSeam::kPrograms);
    Next next = Next::kQuit;
    EXPECT_TRUE(h.run([&](frontend::Runtime& rt) { launch(rt, &next); }));
    EXPECT_EQ(next, Next::kMainMenu);
    EXPECT_GT(h.clock.waits(), 0);  // the message was held for a moment
    // A missing program is reported by the interpreter and raises no run-time error, so the
    // handler's text must not appear.
    EXPECT_EQ(h.dump().find("PC_KEY DRAW NOT FOUND"), std::string::npos);
    EXPECT_ROW(h, 1, "");
    EXPECT_EQ(h.commands.current_directory(),
              with_directory ? MemoryCommandSeam::kPrograms : MemoryCommandSeam::kHome);
  }
}

TEST(SketchLauncher, MessagesStandOnTheScreenWhileHeld) {
  Harness h;
  // The two commands are issued without the launcher, because the launcher clears their messages
  // before it returns.
  h.run([](frontend::Runtime& rt) {
    frontend::run_command(rt, "CD\\KEYDRAW");
    frontend::run_command(rt, "KD_DRAW");
  });
  EXPECT_ROW(h, 1, "\\KEYDRAW: no such directory");
  EXPECT_ROW(h, 2, "KD_DRAW: no such program");
}

TEST(SketchLauncher, FailureHandlerWhenTheInterpreterCannotBeLoaded) {
  Harness h;
  h.commands.fail_loads_with(frontend::err::kOutOfMemory);
  Next next = Next::kQuit;
  // False because the handler is still waiting at its key prompt, which leaves its message on the
  // screen for the checks below.
  EXPECT_FALSE(h.run([&](frontend::Runtime& rt) { launch(rt, &next); }));
  EXPECT_ROW(h, 10, "         PC_KEY DRAW NOT FOUND");
  EXPECT_EQ(h.text_at(23, 20, 36), "=---> Press any key when ready <---=");
  h.type("k");
  EXPECT_TRUE(h.run([&](frontend::Runtime& rt) { launch(rt, &next); }));
  EXPECT_EQ(next, Next::kProjectPrompt);  // "CD\TIRSO" failed as well, and that is all right
  EXPECT_EQ(h.commands.loads(), 3);       // CD\KEYDRAW once per run, CD\TIRSO once
}

TEST(SketchLauncher, AFailingStartGoesBackToTheProgramsDirectory) {
  Harness h;
  h.commands.add_program("KD_DRAW", [] { frontend::raise_error(frontend::err::kOutOfMemory); });
  h.type("k");
  Next next = Next::kQuit;
  EXPECT_TRUE(h.run([&](frontend::Runtime& rt) { launch(rt, &next); }));
  EXPECT_EQ(next, Next::kProjectPrompt);
  // Here just the program itself raises the error, so the handler's own change of directory
  // succeeds and ends at home.
  EXPECT_EQ(h.commands.current_directory(), MemoryCommandSeam::kHome);
  EXPECT_ROW(h, 10, "         PC_KEY DRAW NOT FOUND");
}

TEST(SketchLauncher, FromTheMainMenuAndLaterErrorsUseTheGeneralTrap) {
  Harness h;
  h.pass_title_screens();
  h.commands.add_program("KD_DRAW");
  h.answer({"N", "P1", "7", "8"});
  EXPECT_TRUE(h.run(mtm::run_mtmanal));
  EXPECT_EQ(h.commands.starts().size(), 1u);

  Harness failing;
  failing.pass_title_screens();
  failing.commands.fail_loads_with(frontend::err::kOutOfMemory);
  failing.answer({"N", "P1", "7"});
  failing.type("k");
  EXPECT_FALSE(failing.run(mtm::run_mtmanal));
  // The key ends the handler's pause, and its kProjectPrompt result makes the main program ask for
  // a project name again.
  EXPECT_ROW(failing, 1, "ENTER PROJECT NAME (UP TO 6 CHAR.):");
}

}  // namespace
