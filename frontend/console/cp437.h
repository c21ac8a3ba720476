#pragma once
// The PC character set (code page 437) as Unicode code points, and Unicode text as UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace frontend {

/// Unicode code point of a code-page-437 byte; 0 shows as a blank.
char32_t cp437_to_unicode(uint8_t byte);

/// Text stored in the PC character set as UTF-8, each byte its glyph (0 a blank).
std::string cp437_to_utf8(std::string_view bytes);

/// Unicode text (a row of characters laid out on paper, say) as UTF-8.
std::string utf8_of(std::u32string_view text);

}  // namespace frontend
