#include "apps/mtmanal_start.h"

#include <memory>
#include <optional>
#include <string>

#include "mtm/commands/check_command.h"
#include "mtm/mtm_program.h"

namespace apps {

namespace {

constexpr int kExitUsage = 2;

frontend::PreparedRun refused(std::ostream& err, const std::string& message, int status) {
  size_t start = 0;
  for (size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1) {
    err << "mtmanal: " << message.substr(start, end - start) << '\n';
  }
  err << "mtmanal: " << message.substr(start) << '\n';
  return {{}, status};
}

}  // namespace

frontend::PreparedRun prepare_mtmanal_run(const frontend::StartArguments& options,
                                          const mtm::CardSystem& system, std::ostream& err) {
  std::optional<std::string> card_file;
  bool lookup = false;
  for (const auto& [name, value] : options) {
    if (name == "card") card_file = value;
    if (name == "card-lookup") lookup = true;
  }
  if (!card_file && !lookup) return {mtm::run_mtmanal};
  if (card_file && card_file->empty()) return refused(err, "the card file name is empty", kExitUsage);
  std::optional<mtm::MotionCard> card;
  try {
    card = mtm::find_card(card_file, system);
  } catch (const mtm::CardError& error) {
    return refused(err, error.what(), mtm::kExitUnreadable);
  }
  if (!card) {
    return refused(err,
                   "--card-lookup: no data card found (give --card FILE, set MTMSTAT_CARD, or keep "
                   "$XDG_CONFIG_HOME/mtmstat/card.csv, ~/.config/mtmstat/card.csv by default)",
                   mtm::kExitUnreadable);
  }
  const auto shared = std::make_shared<const mtm::MotionCard>(std::move(*card));
  return {[shared](frontend::Runtime& rt) { mtm::run_mtmanal_with_card(rt, *shared); }};
}

}  // namespace apps
