// utf8.cpp — reading UTF-8 one code point at a time, the same way on every system.
#include "platform/utf8.h"

namespace platform {

int decode_utf8(const char *text, std::size_t left, char32_t &c) {
  if (left == 0) return 0;
  const auto *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char lead = *p++;
  --left;
  char32_t value;
  std::size_t extra;
  if (!(lead & 0x80)) {
    value = lead, extra = 0;
  } else if (!(lead & 0x40)) {
    return -1;
  } else if (!(lead & 0x20)) {
    value = lead & 0x1F, extra = 1;
  } else if (!(lead & 0x10)) {
    value = lead & 0x0F, extra = 2;
  } else if (!(lead & 0x08)) {
    value = lead & 0x07, extra = 3;
  } else if (!(lead & 0x04)) {
    value = lead & 0x03, extra = 4;
  } else if (!(lead & 0x02)) {
    value = lead & 0x01, extra = 5;
  } else {
    return -1;
  }
  if (extra > left) return -1;
  for (std::size_t i = 0; i < extra; ++i) {
    const unsigned char next = *p++;
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  c = value;
  return static_cast<int>(1 + extra);
}

}  // namespace platform
