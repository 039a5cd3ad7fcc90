// utf8.h — reading UTF-8 one character at a time, strictly and the same way on every system, for the platform's text and the game's labels.
#pragma once

#include <cstddef>

namespace platform {

// Decodes the character that starts text (left bytes long) into c and returns its length in bytes:
// 0 when left is 0, -1 when no well-formed UTF-8 sequence starts there (a stray continuation byte,
// an overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short). Nothing that
// another reader would take for a different character gets through.
int decode_utf8(const char *text, std::size_t left, char32_t &c);

}  // namespace platform

namespace platform {

// How many half-width cells a character takes, as the game's names and notices are measured:
// 1 for ASCII and half-width katakana, 2 for every other character (their Shift-JIS byte counts,
// the widths the names were first cut to).
int character_cells(char32_t c);

}  // namespace platform
