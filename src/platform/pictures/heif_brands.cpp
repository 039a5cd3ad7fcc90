// heif_brands.cpp — HEIC, HEIF and AVIF files known by the brand in their first box, whether or not they can be decoded here.
#include <cstring>

#include "platform/pictures/pictures.h"

namespace {

// The brands of the still-image HEIF family: HEVC-coded (heic ...), AV1-coded (avif) and the generic ones.
constexpr const char *BRANDS[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif", "avis"};

}  // namespace

namespace platform {

bool is_heif(const byte_vector &b) {
  if (b.size() < 12 || std::memcmp(&b[4], "ftyp", 4) != 0) return false;
  for (const char *brand : BRANDS) {
    if (std::memcmp(&b[8], brand, 4) == 0) return true;
  }
  return false;
}

}  // namespace platform
