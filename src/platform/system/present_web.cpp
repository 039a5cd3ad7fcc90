// present_web.cpp — the changed parts of the frame sent to the page's canvas by themselves: SDL's own update copies every pixel of the canvas, 2.3 million on a phone, for each frame.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/system/system.h"

namespace {

// One part's pixels, rows packed and made opaque, where the page reads them as an image's data.
struct part_pixels_record {
  std::vector<std::uint32_t> pixels;
};

part_pixels_record staging;

}  // namespace

namespace platform {

// SDL's window surface holds each pixel's red, green and blue bytes in the canvas's order, and an
// unused fourth that the canvas reads as alpha: each part is packed here, in compiled code, with
// that byte set, and the page puts it at its place straight from the module's memory. Until SDL
// has drawn the canvas once (and made its context) the whole update is SDL's.
bool present_window_parts(SDL_Surface *screen, const frame_parts &parts) {
  if (!screen || parts.count == 0) return false;
  for (int i = 0; i < parts.count; ++i) {
    const SDL_Rect &part = parts.rects[i];
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > screen->w || part.y + part.h > screen->h) {
      return false;
    }
  }
  const int ready = EM_ASM_INT({
    const SDL2 = Module['SDL2'];
    return SDL2 && SDL2.ctx && SDL2.ctxCanvas === Module['canvas'] ? 1 : 0;
  });
  if (!ready) return false;
  const auto *pixels = static_cast<const std::uint8_t *>(screen->pixels);
  for (int i = 0; i < parts.count; ++i) {
    const SDL_Rect &part = parts.rects[i];
    staging.pixels.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    std::uint32_t *out = staging.pixels.data();
    for (int row = 0; row < part.h; ++row) {
      const auto *from = reinterpret_cast<const std::uint32_t *>(pixels + (part.y + row) * screen->pitch) + part.x;
      for (int x = 0; x < part.w; ++x) *out++ = from[x] | 0xFF000000u;
    }
    EM_ASM({
      const data = new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4);
      Module['SDL2'].ctx.putImageData(new ImageData(data, $1, $2), $3, $4);
    }, staging.pixels.data(), part.w, part.h, part.x, part.y);
  }
  // As SDL's update does: the page's thread goes back to the browser, which shows the frame.
  emscripten_sleep(0);
  return true;
}

}  // namespace platform
