#pragma once
// The PC character set (code page 437) as Unicode code points.

#include <cstdint>

namespace frontend {

/// Unicode code point of a code-page-437 byte; 0 shows as a blank.
char32_t cp437_to_unicode(uint8_t byte);

}  // namespace frontend
