// image_decode.cpp — a screen image recognised from its bytes, its header and length checked, and decoded whole.
//
// SDL_image is given only files whose structure we have checked ourselves: it hangs on a PNG cut
// inside a header chunk, allocates whatever size a header claims, and "loads" truncated JPEG and
// TGA files as garbage. DDS is not in SDL_image at all and has a decoder of its own (decode_dds.cpp).
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/pictures/pictures.h"

namespace {

using bytes_t = std::vector<unsigned char>;
using platform::be32;
using platform::le16;
using platform::le32;
using platform::whole_size_ok;

bool side_ok(long long side) { return side >= 1 && side <= platform::MAX_IMAGE_SIDE; }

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
      if (!whole_size_ok(be32(&b[pos + 8]), be32(&b[pos + 12]))) return false;
      first = false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      image_data = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return image_data;
    }
    pos += 12 + length;
  }
}

// What SDL_image decodes whole must also be small enough to hold.
bool jpeg_ok(const bytes_t &b) {
  int width = 0, height = 0;
  return platform::jpeg_well_formed(b, platform::MAX_IMAGE_SIDE, &width, &height) && whole_size_ok(width, height);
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
  if (!whole_size_ok(width, height) || offset >= n) return false;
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
  if (!whole_size_ok(width, height)) return false;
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

}  // namespace

namespace platform {

bool whole_size_ok(long long width, long long height) {
  return side_ok(width) && side_ok(height) && width * height <= MAX_HELD_PIXELS;
}

SDL_Surface *decode_image(const std::vector<unsigned char> &bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  switch (recognise(bytes)) {
    case kind::png: return png_ok(bytes) ? sdl_decode(bytes, IMG_LoadPNG_RW) : nullptr;
    case kind::jpeg: return jpeg_ok(bytes) ? sdl_decode(bytes, IMG_LoadJPG_RW) : nullptr;
    case kind::bmp: return bmp_ok(bytes) ? sdl_decode(bytes, IMG_LoadBMP_RW) : nullptr;
    case kind::dds: return decode_dds(bytes);
    case kind::none: break;
  }
  return tga_ok(bytes) ? tga_decode(bytes) : nullptr;
}

}  // namespace platform
