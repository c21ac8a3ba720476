#include "frontend/platform/pixels/pixel_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace frontend {

namespace {

bool linux_console(const TerminalFacts& facts) {
  return facts.term == "linux";
}

bool dumb(const TerminalFacts& facts) {
  return facts.term.empty() || facts.term == "dumb";
}

}  // namespace

bool needs_query(PixelMode requested, const TerminalFacts& facts) {
  if (requested == PixelMode::kSixel) return true;  // only for the cell size
  if (requested == PixelMode::kKitty) return true;  // for the colours
  if (requested != PixelMode::kAuto) return false;
  return !facts.multiplexer && !linux_console(facts) && !dumb(facts);
}

PixelChoice choose_pixel_mode(PixelMode requested, const TerminalFacts& facts,
                              const std::optional<TerminalReplies>& replies) {
  const bool console = linux_console(facts);
  if (requested != PixelMode::kAuto) return {requested, console};
  if (console) return {PixelMode::kBlocks, true};  // the console's font has the PC blocks
  if (facts.multiplexer || dumb(facts)) return {PixelMode::kSymbols, false};
  if (facts.database_kitty || (replies && replies->kitty)) return {PixelMode::kKitty, false};
  if (facts.database_sixel || (replies && replies->sixel)) return {PixelMode::kSixel, false};
  return {PixelMode::kSymbols, false};
}

std::string pixel_query() {
  // A 1x1 image query (a=q) that a kitty-protocol terminal answers and then forgets;
  // CSI 16 t asks for the cell size; OSC 4 for each colour; CSI c for the device attributes.
  std::string query = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[16t";
  for (int c = 0; c < 16; ++c) query += "\033]4;" + std::to_string(c) + ";?\033\\";
  return query + "\033[c";
}

namespace {

// Reads decimal parameters separated by ';' from `s` at `i`; stops at the first other byte.
std::string_view parameters(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) ++i;
  return s.substr(start, i - start);
}

int number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool has_parameter(std::string_view list, std::string_view wanted) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

// One hexadecimal channel of 1 to 4 digits, as 8 bits.
int channel(std::string_view hex) {
  int value = 0;
  std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  const int digits = static_cast<int>(hex.size());
  if (digits <= 0 || digits > 4) return 0;
  return value * 255 / ((1 << (4 * digits)) - 1);
}

// "index;rgb:RRRR/GGGG/BBBB" into the replies' colours.
void take_colour(std::string_view body, TerminalReplies& replies) {
  const size_t semicolon = body.find(";rgb:");
  if (semicolon == std::string_view::npos) return;
  const int index = number(body.substr(0, semicolon));
  const std::string_view rgb = body.substr(semicolon + 5);
  const size_t slash1 = rgb.find('/');
  const size_t slash2 = rgb.find('/', slash1 == std::string_view::npos ? 0 : slash1 + 1);
  if (index < 0 || index > 15 || slash1 == std::string_view::npos || slash2 == std::string_view::npos) return;
  const int r = channel(rgb.substr(0, slash1));
  const int g = channel(rgb.substr(slash1 + 1, slash2 - slash1 - 1));
  const int b = channel(rgb.substr(slash2 + 1));
  replies.colours[static_cast<size_t>(index)] = static_cast<uint32_t>(r << 16 | g << 8 | b);
  replies.colours_known = static_cast<uint16_t>(replies.colours_known | 1 << index);
}

// Length of a reply starting at `i`, taken into `replies`; 0 when the bytes there are no
// reply. A reply cut off at the end of the input counts as one, so no part of it is
// taken for keys.
size_t reply_at(std::string_view s, size_t i, TerminalReplies& replies) {
  if (s[i] != '\033') return 0;
  const std::string_view rest = s.substr(i);
  if (rest.starts_with("\033[?")) {  // primary device attributes: CSI ? Ps ; ... c
    size_t j = i + 3;
    const std::string_view list = parameters(s, j);
    if (j == s.size()) return j - i;
    if (s[j] != 'c') return 0;
    replies.attributes = true;
    if (has_parameter(list, "4")) replies.sixel = true;
    return j + 1 - i;
  }
  if (rest.starts_with("\033[6;")) {  // cell size: CSI 6 ; height ; width t
    size_t j = i + 4;
    const std::string_view list = parameters(s, j);
    const size_t semicolon = list.find(';');
    if (j >= s.size() || s[j] != 't' || semicolon == std::string_view::npos) return 0;
    replies.cell_height = number(list.substr(0, semicolon));
    replies.cell_width = number(list.substr(semicolon + 1));
    return j + 1 - i;
  }
  if (rest.starts_with("\033]4;")) {  // a colour: OSC 4 ; index ; rgb:R/G/B, ended by BEL or ST
    const size_t bell = rest.find('\a');
    const size_t st = rest.find("\033\\");
    const size_t end = std::min(bell, st);
    if (end == std::string_view::npos) return rest.size();
    take_colour(rest.substr(4, end - 4), replies);
    return end + (end == bell ? 1 : 2);
  }
  if (rest.starts_with("\033_G")) {  // kitty graphics reply: APC G id ; message ST
    const size_t end = rest.find("\033\\");
    const std::string_view body = rest.substr(0, end);
    if (body.find(";OK") != std::string_view::npos) replies.kitty = true;
    return end == std::string_view::npos ? rest.size() : end + 2;
  }
  return 0;
}

}  // namespace

std::string split_replies(std::string_view input, TerminalReplies& replies) {
  std::string keys;
  size_t i = 0;
  while (i < input.size()) {
    const size_t length = reply_at(input, i, replies);
    if (length == 0) {
      keys.push_back(input[i++]);
    } else {
      i += length;
    }
  }
  return keys;
}

}  // namespace frontend
