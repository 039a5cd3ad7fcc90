// decode_webp.cpp — WebP pictures through libwebp, whose decoder shrinks a large picture while decoding it.
#include <webp/decode.h>

#include <algorithm>

#include "platform/pictures/pictures.h"

namespace platform {

bool is_webp(const byte_vector &b) {
  // Bytes 4 to 7 hold the RIFF length, which is not compared; the size test keeps both ranges
  // inside the file.
  return b.size() >= 12 && std::equal(b.begin(), b.begin() + 4, "RIFF") && std::equal(b.begin() + 8, b.begin() + 12, "WEBP");
}

SDL_Surface *decode_webp_fitted(const byte_vector &bytes, int width, int height) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return nullptr;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) return nullptr;
  const int w = config.input.width, h = config.input.height;
  if (w < 1 || h < 1 || config.input.has_animation || static_cast<long long>(w) * h > MAX_DECLARED_PIXELS) return nullptr;
  // Shrunk by a whole factor that keeps it covering the target; beyond what we hold, smaller still.
  int factor = std::max(1, std::min(w / width, h / height));
  while (static_cast<long long>(w / factor) * (h / factor) > MAX_HELD_PIXELS) ++factor;
  // For 4000x3000 and a target of 1000x800 the factor is min(4, 3) = 3, giving 1333x1000. The
  // floor of 1 matters for a very thin picture, whose short side could divide down to 0 once the
  // factor has grown.
  const int scaled_w = std::max(1, w / factor), scaled_h = std::max(1, h / factor);
  SDL_Surface *decoded = SDL_CreateRGBSurfaceWithFormat(0, scaled_w, scaled_h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!decoded) return nullptr;
  if (factor > 1) {
    config.options.use_scaling = 1;
    config.options.scaled_width = scaled_w;
    config.options.scaled_height = scaled_h;
  }
  config.output.colorspace = MODE_BGRA;  // the ARGB8888 word in memory
  // libwebp writes straight into the surface's pixels, row by row at its pitch, so the surface
  // must outlive the decode and stays ours to free.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = static_cast<uint8_t *>(decoded->pixels);
  config.output.u.RGBA.stride = decoded->pitch;
  config.output.u.RGBA.size = static_cast<std::size_t>(decoded->pitch) * scaled_h;
  SDL_Surface *fitted = nullptr;
  if (WebPDecode(bytes.data(), bytes.size(), &config) == VP8_STATUS_OK) {
    // The fit reads the decoded pixels, so they are freed only after it; a failed decode leaves
    // the result null and passes through the same clean-up.
    fitted = fit_picture({static_cast<const unsigned char *>(decoded->pixels), scaled_w, scaled_h, decoded->pitch, 4,
                          false, 1},
                         width, height);
  }
  WebPFreeDecBuffer(&config.output);
  SDL_FreeSurface(decoded);
  return fitted;
}

}  // namespace platform
