// image_decode.cpp — recognising an image from its bytes, checking its header and length, and decoding it.
//
// SDL_image is given only files whose structure we have checked ourselves: it hangs on a PNG cut
// inside a header chunk, allocates whatever size a header claims, and "loads" truncated JPEG and
// TGA files as garbage. DDS is not in SDL_image at all and is read here.
#include <SDL_image.h>
#include <squish.h>

#include <climits>
#include <cstring>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

using bytes_t = std::vector<unsigned char>;

std::uint32_t be32(const unsigned char *p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
unsigned be16(const unsigned char *p) { return unsigned(p[0]) << 8 | p[1]; }
std::uint32_t le32(const unsigned char *p) {
  return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}
unsigned le16(const unsigned char *p) { return unsigned(p[1]) << 8 | p[0]; }

bool side_ok(long long side) { return side >= 1 && side <= platform::MAX_IMAGE_SIDE; }
// These formats are decoded whole, so a picture must also be one we may hold at once.
bool size_ok(long long width, long long height) {
  return side_ok(width) && side_ok(height) && width * height <= platform::MAX_HELD_PIXELS;
}

enum class kind { none, png, jpeg, bmp, dds };

kind recognise(const bytes_t &b) {
  static const unsigned char png_sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() >= 8 && std::memcmp(b.data(), png_sig, 8) == 0) return kind::png;
  if (platform::is_jpeg(b)) return kind::jpeg;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return kind::bmp;
  if (b.size() >= 4 && std::memcmp(b.data(), "DDS ", 4) == 0) return kind::dds;
  return kind::none;
}

// Every chunk from IHDR to IEND must lie inside the file; a size from IHDR within our limit.
bool png_ok(const bytes_t &b) {
  const std::size_t n = b.size();
  std::size_t pos = 8;
  bool first = true, image_data = false;
  for (;;) {
    if (n - pos < 12) return false;
    const std::uint32_t length = be32(&b[pos]);
    if (length > 0x7FFFFFFFu || n - pos - 12 < length) return false;
    const unsigned char *type = &b[pos + 4];
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      if (!size_ok(be32(&b[pos + 8]), be32(&b[pos + 12]))) return false;
      first = false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      image_data = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return image_data;
    }
    pos += 12 + length;
  }
}

bool jpeg_standalone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }
bool jpeg_frame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

namespace platform {

bool is_jpeg(const bytes_t &b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// Walks the segments and the entropy-coded scans up to the EOI marker; a file cut anywhere fails.
bool jpeg_well_formed(const bytes_t &b, int max_side, int *frame_width, int *frame_height) {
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

namespace {

// What SDL_image decodes whole must also be small enough to hold.
bool jpeg_ok(const bytes_t &b) {
  int width = 0, height = 0;
  return platform::jpeg_well_formed(b, platform::MAX_IMAGE_SIDE, &width, &height) && size_ok(width, height);
}

bool bmp_ok(const bytes_t &b) {
  const std::size_t n = b.size();
  if (n < 26) return false;
  const std::uint32_t offset = le32(&b[10]);
  const std::uint32_t header = le32(&b[14]);
  long long width, height;
  unsigned bits;
  std::uint32_t compression = 0;
  if (header == 12) {
    width = le16(&b[18]);
    height = le16(&b[20]);
    bits = le16(&b[24]);
  } else {
    if (header < 40 || n < 14 + std::size_t(header)) return false;
    width = static_cast<std::int32_t>(le32(&b[18]));
    height = static_cast<std::int32_t>(le32(&b[22]));
    if (height < 0) height = -height;  // top-down rows
    bits = le16(&b[28]);
    compression = le32(&b[30]);
  }
  if (!size_ok(width, height) || offset >= n) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  switch (compression) {
    case 0:  // plain rows
    case 3:  // bit fields
    case 6: {
      const long long row = (width * bits + 31) / 32 * 4;
      return static_cast<long long>(n) - offset >= row * height;
    }
    case 1:  // run-length coded: SDL_image stops at the end of the data
    case 2: return true;
    default: return false;
  }
}

// TGA has no signature: its header must describe a plausible image whose data is all present.
bool tga_ok(const bytes_t &b) {
  const std::size_t n = b.size();
  if (n < 18) return false;
  const unsigned id_length = b[0], map_type = b[1], type = b[2];
  const unsigned map_length = le16(&b[5]), map_bits = b[7];
  const long long width = le16(&b[12]), height = le16(&b[14]);
  const unsigned bits = b[16];
  const bool mapped = type == 1 || type == 9;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  if (map_type > 1 || (mapped && map_type != 1)) return false;
  if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
  if (!size_ok(width, height)) return false;
  const std::size_t start = 18 + id_length + (map_type ? std::size_t(map_length) * ((map_bits + 7) / 8) : 0);
  if (start > n) return false;
  const std::size_t pixel_bytes = (bits + 7) / 8;
  const std::size_t pixels = std::size_t(width) * std::size_t(height);
  if (type < 9) return (n - start) / pixel_bytes >= pixels;
  // Run-length packets: a count byte, then one pixel (a run) or count pixels (raw).
  std::size_t pos = start, done = 0;
  while (done < pixels) {
    if (pos >= n) return false;
    const unsigned head = b[pos++];
    const std::size_t count = (head & 0x7F) + 1;
    const std::size_t data = (head & 0x80) ? pixel_bytes : pixel_bytes * count;
    if (n - pos < data) return false;
    pos += data;
    done += count;
  }
  return true;
}

// The drawing code reads raw 0xAARRGGBB words, so every picture ends in that one layout; a
// palette's colour key becomes alpha 0 on the way (SDL_ConvertSurface turns the key into alpha).
SDL_Surface *to_argb(SDL_Surface *surface) {
  if (!surface) return nullptr;
  SDL_Surface *argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != surface) SDL_FreeSurface(surface);
  return argb;
}

// The loader of the format we recognised, not SDL_image's own guess: a file that failed our
// checks for one format must never be retried as another.
SDL_Surface *sdl_decode(const bytes_t &b, SDL_Surface *(*load)(SDL_RWops *)) {
  SDL_RWops *rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
  if (!rw) return nullptr;
  SDL_Surface *surface = load(rw);
  SDL_RWclose(rw);
  return to_argb(surface);
}

SDL_Surface *tga_decode(const bytes_t &b) {
  SDL_RWops *rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
  if (!rw) return nullptr;
  // TGA has no signature, so SDL_image reads one only when told to.
  return to_argb(IMG_LoadTyped_RW(rw, 1, "TGA"));
}

// One channel of a DDS pixel, scaled from its mask's width to 8 bits.
struct channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  std::uint32_t get(std::uint32_t pixel, std::uint32_t otherwise) const {
    if (!mask) return otherwise;
    const std::uint32_t v = (pixel & mask) >> shift;
    return max == 255 ? v : static_cast<std::uint32_t>((std::uint64_t(v) * 255 + max / 2) / max);
  }
};

constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40;

SDL_Surface *dds_decode(const bytes_t &b) {
  const std::size_t n = b.size();
  constexpr std::size_t data_start = 128;
  if (n < data_start || le32(&b[4]) != 124 || le32(&b[76]) != 32) return nullptr;
  const std::uint32_t height = le32(&b[12]), width = le32(&b[16]);
  if (!size_ok(width, height)) return nullptr;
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
    const std::size_t blocks = std::size_t((width + 3) / 4) * ((height + 3) / 4);
    if (available / block_bytes < blocks) return nullptr;
    std::vector<unsigned char> rgba(pixels * 4);
    squish::DecompressImage(rgba.data(), int(width), int(height), data, squish_flags);
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
      auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(surface->pixels) + y * surface->pitch);
      const unsigned char *in = &rgba[std::size_t(y) * width * 4];
      for (std::uint32_t x = 0; x < width; ++x, in += 4) {
        row[x] = std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
      }
    }
    return surface;
  }
  if (!(flags & DDPF_RGB)) return nullptr;
  const std::uint32_t bits = le32(&b[88]);
  if (bits != 24 && bits != 32) return nullptr;
  const std::size_t pixel_bytes = bits / 8;
  if (available / pixel_bytes < pixels) return nullptr;
  const channel red(le32(&b[92])), green(le32(&b[96])), blue(le32(&b[100]));
  const channel alpha((flags & DDPF_ALPHAPIXELS) ? le32(&b[104]) : 0);
  if (!red.mask && !green.mask && !blue.mask) return nullptr;
  surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const unsigned char *in = data;
  for (std::uint32_t y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(surface->pixels) + y * surface->pitch);
    for (std::uint32_t x = 0; x < width; ++x, in += pixel_bytes) {
      const std::uint32_t p = pixel_bytes == 4 ? le32(in) : std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
      row[x] = alpha.get(p, 255) << 24 | red.get(p, 0) << 16 | green.get(p, 0) << 8 | blue.get(p, 0);
    }
  }
  return surface;
}

}  // namespace

namespace platform {

SDL_Surface *decode_image(const std::vector<unsigned char> &bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  switch (recognise(bytes)) {
    case kind::png: return png_ok(bytes) ? sdl_decode(bytes, IMG_LoadPNG_RW) : nullptr;
    case kind::jpeg: return jpeg_ok(bytes) ? sdl_decode(bytes, IMG_LoadJPG_RW) : nullptr;
    case kind::bmp: return bmp_ok(bytes) ? sdl_decode(bytes, IMG_LoadBMP_RW) : nullptr;
    case kind::dds: return dds_decode(bytes);
    case kind::none: break;
  }
  return tga_ok(bytes) ? tga_decode(bytes) : nullptr;
}

}  // namespace platform
