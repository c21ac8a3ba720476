// The change journal's reader on any bytes: it never crashes, its good part is a prefix
// of whole lines, every entry it keeps writes back to a line that reads as the same entry,
// and replaying them (and matching them against files) gives files without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mtm/journal_entry.h"
#include "mtm/journal_replay.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const mtm::JournalText text = mtm::read_journal(bytes);
  require(text.good_length <= size && text.entries.size() == text.ends.size());
  require(text.good_length == (text.ends.empty() ? 0 : text.ends.back()));
  require(text.good_length == 0 || bytes[text.good_length - 1] == '\n');
  for (const mtm::JournalEntry& entry : text.entries) {
    const std::string line = mtm::journal_line(entry);
    const std::optional<mtm::JournalEntry> again =
        mtm::entry_of_line(std::string_view(line).substr(0, line.size() - 1));
    require(again && again->sequence == entry.sequence && again->action == entry.action);
  }
  const mtm::ProjectState state =
      mtm::replay(text.entries, text.entries.empty() ? 0 : text.entries.back().sequence);
  const std::optional<size_t> held = mtm::entries_on_disk(text.entries, state);
  require(held == text.entries.size());
  (void)mtm::chart_total_tmu(state);
  return 0;
}
