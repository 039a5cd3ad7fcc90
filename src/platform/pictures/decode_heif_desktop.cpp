// decode_heif_desktop.cpp — HEIC, HEIF and AVIF pictures through libheif, turned upright by the file's own transforms.
//
// libheif is opened when the first such file is decoded, not at start-up: with its video codecs
// (libde265, libx265, libaom, dav1d) it would otherwise cost some 2 MiB of memory in every game,
// whether or not the folder holds a single HEIC.
#include <SDL.h>
#include <libheif/heif.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/pictures/pictures.h"
#include "platform/system/system.h"

namespace {

// The library's functions we use, looked up once; all null when it cannot be opened.
struct heif_library {
  decltype(&::heif_init) init = nullptr;
  decltype(&::heif_context_alloc) context_alloc = nullptr;
  decltype(&::heif_context_free) context_free = nullptr;
  decltype(&::heif_context_read_from_memory_without_copy) read_from_memory = nullptr;
  decltype(&::heif_context_get_primary_image_handle) primary_image_handle = nullptr;
  decltype(&::heif_image_handle_get_ispe_width) ispe_width = nullptr;
  decltype(&::heif_image_handle_get_ispe_height) ispe_height = nullptr;
  decltype(&::heif_image_handle_has_alpha_channel) has_alpha = nullptr;
  decltype(&::heif_image_handle_release) handle_release = nullptr;
  decltype(&::heif_decode_image) decode_image = nullptr;
  decltype(&::heif_image_get_width) image_width = nullptr;
  decltype(&::heif_image_get_height) image_height = nullptr;
  decltype(&::heif_image_get_plane_readonly) plane = nullptr;
  decltype(&::heif_image_release) image_release = nullptr;
  bool ready = false;
};

heif_library heif;
std::once_flag heif_opened;

// The library stays loaded to the end of the run: a worker may still be decoding at shut-down.
// Without it (or with one too old to have every function) HEIC and AVIF files are no pictures.
void open_heif() {
  heif_library found;
  std::string missing;
  if (!platform::open_library(
      platform::HEIF_LIBRARY,
      {{"heif_init", found.init}, {"heif_context_alloc", found.context_alloc}, {"heif_context_free", found.context_free},
       {"heif_context_read_from_memory_without_copy", found.read_from_memory},
       {"heif_context_get_primary_image_handle", found.primary_image_handle},
       {"heif_image_handle_get_ispe_width", found.ispe_width}, {"heif_image_handle_get_ispe_height", found.ispe_height},
       {"heif_image_handle_has_alpha_channel", found.has_alpha}, {"heif_image_handle_release", found.handle_release},
       {"heif_decode_image", found.decode_image}, {"heif_image_get_width", found.image_width},
       {"heif_image_get_height", found.image_height}, {"heif_image_get_plane_readonly", found.plane},
       {"heif_image_release", found.image_release}},
      missing)) {
    return;
  }
  found.init(nullptr);
  found.ready = true;
  heif = found;
}

struct context_deleter {
  void operator()(heif_context *p) const { heif.context_free(p); }
};
struct handle_deleter {
  void operator()(heif_image_handle *p) const { heif.handle_release(p); }
};
struct image_deleter {
  void operator()(heif_image *p) const { heif.image_release(p); }
};
using context_ptr = std::unique_ptr<heif_context, context_deleter>;
using handle_ptr = std::unique_ptr<heif_image_handle, handle_deleter>;
using image_ptr = std::unique_ptr<heif_image, image_deleter>;

}  // namespace

namespace platform {

SDL_Surface *decode_heif_fitted(const byte_vector &bytes, int width, int height) {
  std::call_once(heif_opened, open_heif);
  if (!heif.ready) return nullptr;
  context_ptr context(heif.context_alloc());
  if (!context) return nullptr;
  if (heif.read_from_memory(context.get(), bytes.data(), bytes.size(), nullptr).code != heif_error_Ok) {
    return nullptr;
  }
  heif_image_handle *raw_handle = nullptr;
  if (heif.primary_image_handle(context.get(), &raw_handle).code != heif_error_Ok) return nullptr;
  const handle_ptr handle(raw_handle);
  // libheif decodes the whole picture (a grid of tiles included), so its declared size must be one we hold.
  const long long declared = static_cast<long long>(heif.ispe_width(handle.get())) * heif.ispe_height(handle.get());
  if (declared < 1 || declared > MAX_HELD_PIXELS) return nullptr;
  const bool alpha = heif.has_alpha(handle.get());
  heif_image *raw_image = nullptr;
  const heif_chroma chroma = alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
  if (heif.decode_image(handle.get(), &raw_image, heif_colorspace_RGB, chroma, nullptr).code != heif_error_Ok) {
    return nullptr;
  }
  const image_ptr image(raw_image);
  const int w = heif.image_width(image.get(), heif_channel_interleaved);
  const int h = heif.image_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const uint8_t *pixels = heif.plane(image.get(), heif_channel_interleaved, &stride);
  if (!pixels || w < 1 || h < 1) return nullptr;
  return fit_picture({pixels, w, h, stride, alpha ? 4 : 3, true, 1}, width, height);
}

}  // namespace platform
