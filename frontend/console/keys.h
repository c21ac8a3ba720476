#pragma once
// Key values as the dialogues see them: printable characters are their ASCII code,
// the few control keys have their PC codes, extended keys lie above 255.

namespace frontend {

using Key = int;

namespace key {
inline constexpr Key kBackspace = 8;
inline constexpr Key kTab = 9;
inline constexpr Key kEnter = 13;
inline constexpr Key kEsc = 27;
inline constexpr Key kBreak = 3;  ///< Ctrl+C: ends the program
inline constexpr Key kExtended = 0x100;
inline constexpr Key kUp = kExtended + 1;
inline constexpr Key kDown = kExtended + 2;
inline constexpr Key kLeft = kExtended + 3;
inline constexpr Key kRight = kExtended + 4;
inline constexpr Key kHome = kExtended + 5;
inline constexpr Key kEnd = kExtended + 6;
inline constexpr Key kPageUp = kExtended + 7;
inline constexpr Key kPageDown = kExtended + 8;
inline constexpr Key kInsert = kExtended + 9;
inline constexpr Key kDelete = kExtended + 10;
inline constexpr Key kOther = kExtended + 11;  ///< any other key: ends a key wait only
inline constexpr Key kF1 = kExtended + 0x20;   ///< kF1 + n - 1 is function key n
constexpr Key function_key(int n) {
  return kF1 + n - 1;
}
}  // namespace key

inline bool is_printable(Key k) {
  return k >= 32 && k <= 126;
}

}  // namespace frontend
