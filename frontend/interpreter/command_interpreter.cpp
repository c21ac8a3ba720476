#include "frontend/interpreter/command_interpreter.h"

#include <cctype>

#include "frontend/console/errors.h"

namespace frontend {

namespace {

constexpr uint8_t kEndOfFile = 0x1A;
// A program that could not be found leaves its message on the screen for a moment before
// the caller goes on (about a second and a half of timer ticks).
constexpr int kMessageHoldTicks = 27;

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

/// Whether `line` begins with the command word `word` (any letter case), followed by the
/// end of the line or by one of `ends`.
bool begins_with_word(std::string_view line, std::string_view word, std::string_view ends) {
  if (line.size() < word.size() || upper(line.substr(0, word.size())) != word) return false;
  return line.size() == word.size() || ends.find(line[word.size()]) != std::string_view::npos;
}

std::vector<std::string> split_blanks(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

void write_message(Console& console, const std::string& message) {
  Screen& screen = console.screen();
  if (screen.column() > 1) screen.end_line();
  screen.put_text(message);
  screen.end_line();
}

/// Writes a file's text to the screen the way the interpreter's TYPE does: from the
/// cursor, scrolling as it goes, CR LF or LF ending a line, a lone CR going back to the
/// start of the row, and the end-of-file byte ending the text. When paged, it stops after
/// each screenful with the "-- More --" line and waits for a key.
class TextWriter {
 public:
  TextWriter(Console& console, bool paged) : console_(console), screen_(console.screen()), paged_(paged) {
    // The first screenful fills the rows from the cursor down to the row above the last.
    page_rows_ = screen_.row() < kMorePageRows + 1 ? kMorePageRows + 1 - screen_.row() : kMorePageRows;
  }

  void write(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<uint8_t>(text[i]);
      if (byte == kEndOfFile) return;
      if (byte == '\r') {
        if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one line end
        screen_.locate(screen_.row(), 1);
        continue;
      }
      put(byte);
    }
  }

 private:
  void put(uint8_t byte) {
    if (row_fresh_ && paged_ && rows_done_ >= page_rows_) more();
    row_fresh_ = false;
    const int row = screen_.row();
    const long scrolls = screen_.scroll_count();
    if (byte == '\n') {
      screen_.end_line();
    } else {
      screen_.put_char(byte);
    }
    if (screen_.row() != row || screen_.scroll_count() != scrolls) {
      ++rows_done_;
      row_fresh_ = true;
    }
  }

  // The prompt stands on the row below the screenful; after the key it is wiped and the
  // text goes on in its place.
  void more() {
    const int row = screen_.row();
    screen_.locate(row, 1);
    screen_.put_text(kMorePrompt);
    console_.wait_key();
    const int length = static_cast<int>(std::string_view(kMorePrompt).size());
    for (int column = 1; column <= length; ++column) screen_.blank_cell(row, column);
    screen_.locate(row, 1);
    rows_done_ = 0;
    page_rows_ = kMorePageRows;
  }

  Console& console_;
  Screen& screen_;
  bool paged_;
  int page_rows_;
  int rows_done_ = 0;
  bool row_fresh_ = true;
};

}  // namespace

std::optional<std::string> CommandInterpreter::host_path(std::string_view dos_path) {
  std::string_view path = trim(dos_path);
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    path.remove_prefix(2);
  std::string converted(path);
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  if (converted.empty()) return std::nullopt;
  if (converted.front() != '/') return converted;
  // An absolute path: its first name must be one of the two roots this system knows.
  const size_t end = converted.find('/', 1);
  const std::string root = upper(converted.substr(1, end == std::string::npos ? std::string::npos : end - 1));
  const std::string rest = end == std::string::npos ? "" : converted.substr(end);
  if (root == "KEYDRAW") return seam_.program_directory() + rest;
  if (root == "TIRSO") return seam_.home_directory() + rest;
  return std::nullopt;
}

void CommandInterpreter::run(Console& console, std::string_view command_line) {
  seam_.load_interpreter();
  std::string_view line = trim(command_line);
  bool paged = false;
  if (const size_t bar = line.find('|'); bar != std::string_view::npos) {
    const std::string filter = upper(trim(line.substr(bar + 1)));
    line = trim(line.substr(0, bar));
    if (filter != "MORE") {
      write_message(console, (filter.empty() ? std::string("|") : filter) + ": no such filter");
      return;
    }
    paged = true;
  }
  if (line.empty()) return;
  if (begins_with_word(line, "TYPE", " \t")) {
    type_file(console, trim(line.substr(4)), paged);
  } else if (begins_with_word(line, "CD", " \t\\/.")) {
    change_directory(console, trim(line.substr(2)));
  } else {
    std::vector<std::string> words = split_blanks(line);
    const std::string name = words.front();
    words.erase(words.begin());
    start_program(console, name, words);
  }
}

void CommandInterpreter::type_file(Console& console, std::string_view name, bool paged) {
  if (name.empty()) {
    write_message(console, "TYPE: which file?");
    return;
  }
  std::optional<std::string> text;
  if (name.find_first_of("\\/") == std::string_view::npos) {
    text = seam_.read_text_file(std::string(name));
  } else if (const std::optional<std::string> path = host_path(name)) {
    text = seam_.read_text_file(*path);
  }
  if (!text) {
    write_message(console, std::string(name) + ": no such file");
    return;
  }
  TextWriter(console, paged).write(*text);
}

void CommandInterpreter::change_directory(Console& console, std::string_view path) {
  if (path.empty()) return;  // nothing to change to
  const std::optional<std::string> target = host_path(path);
  if (!target || !seam_.change_directory(*target)) {
    write_message(console, std::string(path) + ": no such directory");
  }
}

void CommandInterpreter::start_program(Console& console, std::string_view name,
                                       const std::vector<std::string>& arguments) {
  ProgramStart result = ProgramStart::kNotFound;
  // Programs are named, never given by a path: only the program directory holds them.
  if (name.find_first_of("\\/:") == std::string_view::npos)
    result = seam_.start_program(std::string(name), arguments);
  if (result == ProgramStart::kRan) return;
  write_message(console, std::string(name) + (result == ProgramStart::kNotFound ? ": no such program"
                                                                                : ": cannot be started"));
  console.wait_ticks(kMessageHoldTicks);
}

}  // namespace frontend
