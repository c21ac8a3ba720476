#include "stats/distribution_tables.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/interpreter/command_interpreter.h"

namespace stats {

using enum DistributionTablesLocation;

namespace {

constexpr const char* kMenu[] = {"1. NORMAL CURVE AREAS-z", "2. DISTRIBUTION OF t",
                                 "3. DISTRIBUTION OF CHI-SQUARE", "4. MAIN MENU",
                                 "5. RETURN TO CONFIDENCE LIMITS"};
struct TableCommand {
  const char* command_line;
  DistributionTablesLocation location;
};

// Menu entries 1 to 3.
constexpr TableCommand kTableCommands[] = {{"TYPE Z.HLP|MORE", kShowZTable},
                                           {"TYPE T.HLP|MORE", kShowTTable},
                                           {"TYPE CHIS.HLP|MORE", kShowChiSquareTable}};

}  // namespace

TablesExit run_tables_menu(StatSession& session) {
  frontend::Console& console = session.console();
  for (;;) {
    frontend::set_error_location(kShowTablesMenu);
    console.clear();
    console.locate(10, 1);
    for (const char* line : kMenu) console.show_line(line);
    const float choice = console.prompt_number("SELECT 1 THROUGH 4: ");
    if (choice == 1 || choice == 2 || choice == 3) {
      console.clear();
      const TableCommand& table = kTableCommands[static_cast<int>(choice) - 1];
      frontend::set_error_location(table.location);
      frontend::run_command(session.rt, table.command_line);
      frontend::pause_prompt(console);
      console.clear();
    } else if (choice == 4) {
      return TablesExit::kMainMenu;
    } else if (choice == 5) {
      return TablesExit::kConfidenceLimits;
    }
  }
}

}  // namespace stats
