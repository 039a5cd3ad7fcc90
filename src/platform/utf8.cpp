// utf8.cpp — reading UTF-8 one character at a time, strictly and the same way on every system.
#include "platform/utf8.h"

namespace {

// The well-formed sequences by their lead byte (the Unicode standard's table of them): how many
// bytes follow, the bits the lead keeps, and the range of the first byte after it, which is
// narrower where a wider range would allow an overlong form, a surrogate or a code point past U+10FFFF.
struct lead_form {
  unsigned char first, last;  // lead bytes
  int extra;
  unsigned char bits;
  unsigned char low, high;  // the second byte's range
};

constexpr lead_form FORMS[] = {
    {0xC2, 0xDF, 1, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0x0F, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x0F, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x0F, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x07, 0x80, 0x8F},
};

}  // namespace

namespace platform {

int decode_utf8(const char *text, std::size_t left, char32_t &c) {
  if (left == 0) return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(text);
  if (p[0] < 0x80) {
    c = p[0];
    return 1;
  }
  for (const lead_form &form : FORMS) {
    if (p[0] < form.first || p[0] > form.last) continue;
    if (left <= static_cast<std::size_t>(form.extra) || p[1] < form.low || p[1] > form.high) return -1;
    char32_t value = p[0] & form.bits;
    for (int i = 1; i <= form.extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return -1;
      value = (value << 6) | (p[i] & 0x3F);
    }
    c = value;
    return 1 + form.extra;
  }
  return -1;
}

}  // namespace platform

namespace platform {

int character_cells(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2; }

}  // namespace platform
