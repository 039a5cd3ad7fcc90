// jpeg_segments.cpp — a JPEG's structure: its start bytes, and every segment and scan up to the end marker inside the file.
#include "platform/pictures/pictures.h"

namespace {

using platform::be16;

bool jpeg_standalone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }
bool jpeg_frame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Steps over a scan's entropy-coded data from pos to the marker that ends it; false when the file
// ends first. Inside a scan 0xFF is followed by a stuffed 0x00 or a restart marker; anything else ends it.
bool skip_scan(const platform::byte_vector &b, std::size_t &pos) {
  const std::size_t n = b.size();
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
      return true;
    }
  }
}

}  // namespace

namespace platform {

bool is_jpeg(const byte_vector &b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

bool walk_jpeg_segments(const byte_vector &b, const std::function<bool(const jpeg_segment &)> &visit) {
  const std::size_t n = b.size();
  std::size_t pos = 2;
  while (pos < n) {
    if (b[pos] != 0xFF) return false;
    while (pos < n && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= n) return false;
    const unsigned marker = b[pos++];
    if (marker == 0xD9) return true;
    if (marker == 0xD8 || marker == 0x00) return false;
    if (jpeg_standalone(marker)) continue;
    if (n - pos < 2) return false;
    const unsigned length = be16(&b[pos]);
    if (length < 2 || n - pos < length) return false;
    if (!visit({marker, &b[pos + 2], length - 2u})) return false;
    pos += length;
    if (marker == 0xDA && !skip_scan(b, pos)) return false;
  }
  return false;
}

// A frame header's size is read only once its header is known to hold it.
bool jpeg_well_formed(const byte_vector &b, int max_side, int *frame_width, int *frame_height) {
  bool frame = false, scan = false;
  const bool whole = walk_jpeg_segments(b, [&](const jpeg_segment &segment) {
    if (jpeg_frame(segment.marker)) {
      if (segment.size < 5) return false;
      const unsigned height = be16(segment.body + 1), width = be16(segment.body + 3);
      if (width < 1 || height < 1 || width > unsigned(max_side) || height > unsigned(max_side)) return false;
      if (frame_width) *frame_width = static_cast<int>(width);
      if (frame_height) *frame_height = static_cast<int>(height);
      frame = true;
    }
    if (segment.marker != 0xDA) return true;
    scan = true;
    return frame;  // a scan before any frame header
  });
  return whole && frame && scan;
}

}  // namespace platform
