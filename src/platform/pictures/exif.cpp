// exif.cpp — the orientation tag of a JPEG's EXIF block, read with every offset checked.
#include <cstring>
#include <set>

#include "platform/pictures/pictures.h"

namespace {

constexpr unsigned ORIENTATION_TAG = 0x0112;
constexpr unsigned SHORT_TYPE = 3;
constexpr int MAX_IFDS = 8;  // IFD0, the thumbnail's IFD1, and room for odd writers

struct tiff_reader {
  const unsigned char *data;
  std::size_t size;
  bool big_endian;

  bool has(std::size_t at, std::size_t bytes) const { return at <= size && size - at >= bytes; }
  unsigned u16(std::size_t at) const { return big_endian ? platform::be16(data + at) : platform::le16(data + at); }
  std::uint32_t u32(std::size_t at) const { return big_endian ? platform::be32(data + at) : platform::le32(data + at); }
};

// 1 .. 8 from the chain of IFDs; 1 without the tag; 0 for a bogus value or a loop.
int orientation_in_tiff(const unsigned char *data, std::size_t size) {
  if (size < 8) return 1;
  tiff_reader tiff{data, size, data[0] == 'M'};
  if (!(std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0) || tiff.u16(2) != 42) return 1;
  int orientation = 1;
  std::set<std::uint32_t> seen;
  for (std::uint32_t ifd = tiff.u32(4); ifd != 0; ) {
    if (!seen.insert(ifd).second || seen.size() > MAX_IFDS) return 0;
    if (!tiff.has(ifd, 2)) break;  // an offset past the block ends the chain: nothing more to read
    const unsigned entries = tiff.u16(ifd);
    if (!tiff.has(ifd + 2, std::size_t(entries) * 12 + 4)) break;
    for (unsigned e = 0; e < entries; ++e) {
      const std::size_t at = ifd + 2 + std::size_t(e) * 12;
      if (tiff.u16(at) != ORIENTATION_TAG || seen.size() != 1) continue;
      if (tiff.u16(at + 2) != SHORT_TYPE || tiff.u32(at + 4) != 1) return 0;
      orientation = static_cast<int>(tiff.u16(at + 8));
      if (orientation < 1 || orientation > 8) return 0;
    }
    ifd = tiff.u32(ifd + 2 + std::size_t(entries) * 12);
  }
  return orientation;
}

}  // namespace

namespace platform {

// The EXIF block is an APP1 segment before the first scan; a file whose structure breaks before
// it has none.
int jpeg_exif_orientation(const byte_vector &b) {
  int orientation = 1;
  walk_jpeg_segments(b, [&](const jpeg_segment &segment) {
    if (segment.marker == 0xDA) return false;
    if (segment.marker != 0xE1 || segment.size < 6 || std::memcmp(segment.body, "Exif\0\0", 6) != 0) return true;
    orientation = orientation_in_tiff(segment.body + 6, segment.size - 6);
    return false;
  });
  return orientation;
}

}  // namespace platform
