// decode_dds.cpp — DDS images, which SDL_image does not read: DXT1/3/5 through libsquish, and uncompressed RGB by their masks.
#include <squish.h>

#include <cstring>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

using platform::le32;
using platform::pixel_row;

// One channel of a DDS pixel, scaled from its mask's width to 8 bits.
struct channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  // The shift is the count of zero bits below the mask, and max is the mask moved down to bit 0:
  // 0x00FF0000 gives shift 16 and max 255. A zero mask must return first, since the loop would
  // find no set bit to stop at.
  explicit channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  std::uint32_t get(std::uint32_t pixel, std::uint32_t otherwise) const {
    if (!mask) return otherwise;
    const std::uint32_t v = (pixel & mask) >> shift;
    // Rounds to the nearest step: in a 5-bit channel, 16 of 31 becomes (4080 + 15) / 31 = 132. The
    // product is 64-bit because a wide mask would overflow 32 bits.
    return max == 255 ? v : static_cast<std::uint32_t>((std::uint64_t(v) * 255 + max / 2) / max);
  }
};

constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40;

}  // namespace

namespace platform {

SDL_Surface *decode_dds(const byte_vector &b) {
  const std::size_t n = b.size();
  constexpr std::size_t data_start = 128;
  // The length test comes first, so every header field read here and below lies inside the file.
  if (n < data_start || le32(&b[4]) != 124 || le32(&b[76]) != 32) return nullptr;
  const std::uint32_t height = le32(&b[12]), width = le32(&b[16]);
  if (!whole_size_ok(width, height)) return nullptr;
  const std::uint32_t flags = le32(&b[80]);
  const std::size_t pixels = std::size_t(width) * height;
  const unsigned char *data = b.data() + data_start;
  const std::size_t available = n - data_start;

  SDL_Surface *surface = nullptr;
  if (flags & DDPF_FOURCC) {
    int squish_flags;
    std::size_t block_bytes;
    if (std::memcmp(&b[84], "DXT1", 4) == 0) {
      squish_flags = squish::kDxt1, block_bytes = 8;
    } else if (std::memcmp(&b[84], "DXT3", 4) == 0) {
      squish_flags = squish::kDxt3, block_bytes = 16;
    } else if (std::memcmp(&b[84], "DXT5", 4) == 0) {
      squish_flags = squish::kDxt5, block_bytes = 16;
    } else {
      return nullptr;
    }
    // Blocks cover 4x4 pixels and a partial one at an edge is stored whole: 5x5 pixels take 2 * 2
    // = 4 blocks, 32 bytes in DXT1.
    const std::size_t blocks = std::size_t((width + 3) / 4) * ((height + 3) / 4);
    // squish is given no input length, so a cut file must be turned away before the call.
    if (available / block_bytes < blocks) return nullptr;
    std::vector<unsigned char> rgba(pixels * 4);
    squish::DecompressImage(rgba.data(), int(width), int(height), data, squish_flags);
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
      std::uint32_t *row = pixel_row(surface, static_cast<int>(y));
      const unsigned char *in = &rgba[std::size_t(y) * width * 4];
      for (std::uint32_t x = 0; x < width; ++x, in += 4) {
        // squish writes bytes in the order R, G, B, A; the shifts build the ARGB word whatever the
        // machine's byte order.
        row[x] = std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
      }
    }
    return surface;
  }
  if (!(flags & DDPF_RGB)) return nullptr;
  const std::uint32_t bits = le32(&b[88]);
  if (bits != 24 && bits != 32) return nullptr;
  const std::size_t pixel_bytes = bits / 8;
  // Rows are taken as packed, without padding; bytes after the first width * height pixels are
  // ignored.
  if (available / pixel_bytes < pixels) return nullptr;
  const channel red(le32(&b[92])), green(le32(&b[96])), blue(le32(&b[100]));
  // Without the flag the mask is zero, so get returns its fallback of 255 and the picture is
  // opaque.
  const channel alpha((flags & DDPF_ALPHAPIXELS) ? le32(&b[104]) : 0);
  if (!red.mask && !green.mask && !blue.mask) return nullptr;
  surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const unsigned char *in = data;
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint32_t *row = pixel_row(surface, static_cast<int>(y));
    for (std::uint32_t x = 0; x < width; ++x, in += pixel_bytes) {
      // A 24-bit pixel is put together from its three bytes, as a four-byte read would run past
      // the buffer at the last pixel.
      const std::uint32_t p = pixel_bytes == 4 ? le32(in) : std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
      row[x] = alpha.get(p, 255) << 24 | red.get(p, 0) << 16 | green.get(p, 0) << 8 | blue.get(p, 0);
    }
  }
  return surface;
}

}  // namespace platform
