// present_web.cpp — the frame sent to the page's canvas from compiled code, the changed parts by themselves: SDL's own update copies every pixel of the canvas, 2.3 million on a phone, in script not yet compiled at the first frame.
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

// Rows packed and opaque, put at the part's place on the canvas.
void put_part(const std::uint32_t *pixels, const SDL_Rect &part) {
  EM_ASM({
    const data = new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4);
    Module['SDL2'].ctx.putImageData(new ImageData(data, $1, $2), $3, $4);
  }, pixels, part.w, part.h, part.x, part.y);
}

}  // namespace

namespace platform {

// SDL's window surface holds each pixel's red, green and blue bytes in the canvas's order, and an
// unused fourth that the canvas reads as alpha: each part is packed here, in compiled code, with
// that byte set, and the page puts it at its place straight from the module's memory. Rows as wide
// as the surface are already packed: that byte is set where they lie. The canvas's context is the
// one SDL's own update would make, made here when SDL has not drawn yet.
bool present_window_parts(SDL_Surface *screen, const frame_parts &parts) {
  if (!screen || parts.count == 0) return false;
  for (int i = 0; i < parts.count; ++i) {
    const SDL_Rect &part = parts.rects[i];
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > screen->w || part.y + part.h > screen->h) {
      return false;
    }
  }
  const int ready = EM_ASM_INT({
    if (!Module['SDL2']) Module['SDL2'] = {};
    const SDL2 = Module['SDL2'];
    if (SDL2.ctxCanvas !== Module['canvas']) {
      SDL2.ctx = Module['createContext'](Module['canvas'], false, true);
      SDL2.ctxCanvas = Module['canvas'];
    }
    return SDL2.ctx ? 1 : 0;
  });
  if (!ready) return false;
  auto *pixels = static_cast<std::uint8_t *>(screen->pixels);
  for (int i = 0; i < parts.count; ++i) {
    const SDL_Rect &part = parts.rects[i];
    if (part.x == 0 && part.w == screen->w && screen->pitch == part.w * 4) {
      auto *rows = reinterpret_cast<std::uint32_t *>(pixels + part.y * screen->pitch);
      const std::size_t count = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
      for (std::size_t k = 0; k < count; ++k) rows[k] |= 0xFF000000u;
      put_part(rows, part);
      continue;
    }
    staging.pixels.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    std::uint32_t *out = staging.pixels.data();
    for (int row = 0; row < part.h; ++row) {
      const auto *from = reinterpret_cast<const std::uint32_t *>(pixels + (part.y + row) * screen->pitch) + part.x;
      for (int x = 0; x < part.w; ++x) *out++ = from[x] | 0xFF000000u;
    }
    put_part(staging.pixels.data(), part);
  }
  // As SDL's update does: the page's thread goes back to the browser, which shows the frame.
  emscripten_sleep(0);
  return true;
}

}  // namespace platform
