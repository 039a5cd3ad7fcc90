// decode_heif.cpp — HEIC, HEIF and AVIF pictures through libheif, turned upright by the file's own transforms.
#include <libheif/heif.h>

#include <cstring>
#include <memory>

#include "platform/pictures.h"

namespace {

// The brands of the still-image HEIF family: HEVC-coded (heic ...), AV1-coded (avif) and the generic ones.
constexpr const char *BRANDS[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif", "avis"};

template <typename T, void (*release)(T *)>
struct deleter {
  void operator()(T *p) const { release(p); }
};
using context_ptr = std::unique_ptr<heif_context, deleter<heif_context, heif_context_free>>;
using handle_ptr = std::unique_ptr<heif_image_handle, deleter<const heif_image_handle, heif_image_handle_release>>;
using image_ptr = std::unique_ptr<heif_image, deleter<const heif_image, heif_image_release>>;

}  // namespace

namespace platform {

bool is_heif(const byte_vector &b) {
  if (b.size() < 12 || std::memcmp(&b[4], "ftyp", 4) != 0) return false;
  for (const char *brand : BRANDS) {
    if (std::memcmp(&b[8], brand, 4) == 0) return true;
  }
  return false;
}

void open_heif() { heif_init(nullptr); }

SDL_Surface *decode_heif_fitted(const byte_vector &bytes, int width, int height) {
  context_ptr context(heif_context_alloc());
  if (!context) return nullptr;
  if (heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr).code != heif_error_Ok) {
    return nullptr;
  }
  heif_image_handle *raw_handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &raw_handle).code != heif_error_Ok) return nullptr;
  const handle_ptr handle(raw_handle);
  // libheif decodes the whole picture (a grid of tiles included), so its declared size must be one we hold.
  const long long declared = static_cast<long long>(heif_image_handle_get_ispe_width(handle.get())) *
                             heif_image_handle_get_ispe_height(handle.get());
  if (declared < 1 || declared > MAX_HELD_PIXELS) return nullptr;
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
  heif_image *raw_image = nullptr;
  const heif_chroma chroma = alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
  if (heif_decode_image(handle.get(), &raw_image, heif_colorspace_RGB, chroma, nullptr).code != heif_error_Ok) {
    return nullptr;
  }
  const image_ptr image(raw_image);
  const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const uint8_t *pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!pixels || w < 1 || h < 1) return nullptr;
  return fit_picture({pixels, w, h, stride, alpha ? 4 : 3, true, 1}, width, height);
}

}  // namespace platform
