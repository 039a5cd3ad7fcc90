// jpeg_segments.cpp — a JPEG's structure: its start bytes, and every segment and scan up to the end marker inside the file.
#include "platform/pictures/pictures.h"

namespace {

using platform::be16;

bool jpeg_standalone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }
bool jpeg_frame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

namespace platform {

bool is_jpeg(const byte_vector &b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// Walks the segments and the entropy-coded scans up to the EOI marker; a file cut anywhere fails.
bool jpeg_well_formed(const byte_vector &b, int max_side, int *frame_width, int *frame_height) {
  const std::size_t n = b.size();
  std::size_t pos = 2;
  bool frame = false, scan = false;
  while (pos < n) {
    if (b[pos] != 0xFF) return false;
    while (pos < n && b[pos] == 0xFF) ++pos;
    if (pos >= n) return false;
    const unsigned marker = b[pos++];
    if (marker == 0xD9) return frame && scan;
    if (marker == 0xD8 || marker == 0x00) return false;
    if (jpeg_standalone(marker)) continue;
    if (n - pos < 2) return false;
    const unsigned length = be16(&b[pos]);
    if (length < 2 || n - pos < length) return false;
    if (jpeg_frame(marker)) {
      const unsigned height = be16(&b[pos + 3]), width = be16(&b[pos + 5]);
      if (length < 7 || width < 1 || height < 1 || width > unsigned(max_side) || height > unsigned(max_side)) return false;
      if (frame_width) *frame_width = static_cast<int>(width);
      if (frame_height) *frame_height = static_cast<int>(height);
      frame = true;
    }
    pos += length;
    if (marker != 0xDA) continue;
    if (!frame) return false;
    scan = true;
    // Inside a scan 0xFF is followed by a stuffed 0x00 or a restart marker; anything else ends it.
    for (;;) {
      if (n - pos < 2) return false;
      if (b[pos] != 0xFF) {
        ++pos;
        continue;
      }
      const unsigned next = b[pos + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        pos += 2;
      } else if (next == 0xFF) {
        ++pos;
      } else {
        break;
      }
    }
  }
  return false;
}

}  // namespace platform

