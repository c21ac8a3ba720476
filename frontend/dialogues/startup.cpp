#include "frontend/dialogues/startup.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/title_screens.h"

namespace frontend {

using enum StartupLocation;

namespace {

bool valid_mode(float code) {
  return code == 2 || code == 9 || code == 0;
}

// Reads the display mode code; a missing or empty file raises its error (53, 62).
float read_config(FileTable& files) {
  set_error_location(kOpenConfigFile);
  files.open(kConfigFileNumber, kConfigFile, OpenMode::kRead);
  set_error_location(kReadConfigCode);
  return files.read_number(kConfigFileNumber);
}

// Closes the configuration file after a failed write; its own failure adds nothing.
void drop_config_file(FileTable& files) {
  try {
    files.close(kConfigFileNumber);
  } catch (const RunError&) {
  }
}

class MonitorQuestion {
 public:
  explicit MonitorQuestion(Runtime& rt) : rt_(rt) {}

  /// Asks until the answer is 1, 2 or 3 and saves the code when the disk lets it; returns
  /// the display mode code.
  int ask() {
    Console& con = rt_.console;
    for (;;) {
      set_error_location(kAskMonitor);
      con.clear();
      rt_.files.close_all();
      // A file that cannot be created does not stop the question: the choice then holds
      // for this run only (the question would otherwise come back without end).
      bool writable = true;
      try {
        set_error_location(kCreateConfigFile);
        rt_.files.open(kConfigFileNumber, kConfigFile, OpenMode::kWrite);
      } catch (const RunError&) {
        writable = false;
      }
      set_error_location(kShowResolutionNotice);
      con.show_at(7, 4, "SINCE THIS VERSION WAS WRITTEN IN HIGH REOLUTION ON AN EGA MONITOR,");
      con.end_line();
      con.show("IT WILL HAVE TO BE RUN IN HIGH RES IN BLACK AND WHITE, IF YOU HAVE");
      con.end_line();
      con.show("A CGA MONITOR.");
      con.end_line();
      con.show_at(10, 10, "DO YOU HAVE 1. CGA, 2. EGA OR 3. VGA?");
      con.end_line();
      con.locate(11, 10);
      const int code = mode_of_adapter_answer(con.prompt_number("SELECT 1, 2 OR 3: "));
      if (code < 0) continue;
      if (writable) writable = save(code);
      if (!writable) tell_not_saved();
      return code;
    }
  }

 private:
  bool save(int code) {
    try {
      set_error_location(kWriteConfigCode);
      rt_.files.write_number(kConfigFileNumber, code);
      rt_.files.close(kConfigFileNumber);
      return true;
    } catch (const RunError&) {
      drop_config_file(rt_.files);
      return false;
    }
  }

  void tell_not_saved() {
    if (told_) return;
    told_ = true;
    Console& con = rt_.console;
    set_error_location(kTellConfigNotSaved);
    con.locate(13, 1);
    con.show(kConfigNotSaved);
    con.end_line();
    pause_prompt(con);
  }

  Runtime& rt_;
  bool told_ = false;
};

void set_up_screen(Runtime& rt, int code) {
  set_error_location(kCloseFilesForScreen);
  rt.files.close_all();
  Screen& screen = rt.console.screen();
  set_error_location(kSetDisplayMode);
  screen.set_mode(code);
  screen.clear();
  // Light grey on blue; under code 9 the background is the colour of the whole screen.
  if (code == 9 || code == 0) screen.set_colours(7, 1);
}

}  // namespace

int mode_of_adapter_answer(float answer) {
  if (answer == 1) return 2;
  if (answer == 2) return 9;
  if (answer == 3) return 0;
  return -1;
}

void run_startup(Runtime& rt) {
  MonitorQuestion question(rt);
  rt.console.clear();
  // The start-up recovery: any run-time error from here to the welcome screen leads to the
  // monitor question.
  bool ask = false;
  for (;;) {
    try {
      int code = -1;
      if (!ask) {
        ask = true;
        const float stored = read_config(rt.files);
        if (valid_mode(stored)) {
          code = static_cast<int>(stored);
        } else {
          set_error_location(kCloseUnreadableConfig);
          rt.files.close_all();
        }
      }
      if (code < 0) code = question.ask();
      set_up_screen(rt, code);
      run_logo_screen(rt);
      return;
    } catch (const RunError&) {
      // handled: the monitor question follows
    }
  }
}

void run_welcome_screen(Runtime& rt) {
  show_welcome_screen(rt);
}

}  // namespace frontend
