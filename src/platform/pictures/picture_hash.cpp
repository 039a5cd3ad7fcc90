// picture_hash.cpp — a picture known by its contents: XXH3's 128-bit hash of the whole file, read in pieces.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/pictures.h"
#include "platform/platform.h"
#include "platform/system/system.h"

namespace {

struct state_free {
  void operator()(XXH3_state_t *state) const { XXH3_freeState(state); }
};

}  // namespace

std::string HashFileContents(const char *path) {
  if (!path || !*path) return "";
  platform::file_reader file(path);
  if (file.outcome() != platform::read_outcome::read || file.size() > platform::MAX_IMAGE_FILE_BYTES) return "";
  const std::unique_ptr<XXH3_state_t, state_free> state(XXH3_createState());
  if (!state || XXH3_128bits_reset(state.get()) != XXH_OK) return "";
  std::vector<unsigned char> piece(1u << 18);
  std::size_t total = 0;
  for (;;) {
    const long long got = file.read_some(piece.data(), piece.size());
    if (got == 0) break;
    if (got < 0) return "";
    total += static_cast<std::size_t>(got);
    // A file that grew past any picture's size while being read is no picture either.
    if (total > platform::MAX_IMAGE_FILE_BYTES) return "";
    XXH3_128bits_update(state.get(), piece.data(), static_cast<std::size_t>(got));
  }
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state.get()));
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : canonical.digest) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}
