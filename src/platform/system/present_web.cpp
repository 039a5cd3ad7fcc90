// present_web.cpp — a changed part of the frame sent to the page's canvas by itself: SDL's own update copies every pixel of the canvas, 2.3 million on a phone, for each frame.
#include <emscripten.h>

#include "platform/system/system.h"

namespace platform {

// SDL's window surface holds each pixel's red, green and blue bytes in the canvas's order, and an
// unused fourth that the canvas reads as alpha: the part is copied row by row into an image of its
// own size, made opaque, and put at its place. Until SDL has drawn the canvas once (and made its
// context) the whole update is SDL's.
bool present_window_part(SDL_Surface *screen, const SDL_Rect &part) {
  if (!screen || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > screen->w ||
      part.y + part.h > screen->h) {
    return false;
  }
  const int sent = EM_ASM_INT({
    const SDL2 = Module['SDL2'];
    if (!SDL2 || !SDL2.ctx || SDL2.ctxCanvas !== Module['canvas']) return 0;
    const pixels = $0;
    const pitch = $1;
    const x = $2;
    const y = $3;
    const w = $4;
    const h = $5;
    let part = Module.tiloraPart;
    if (!part || part.width !== w || part.height !== h) part = Module.tiloraPart = SDL2.ctx.createImageData(w, h);
    const out = new Int32Array(part.data.buffer);
    for (let row = 0; row < h; ++row) {
      const from = (pixels + (y + row) * pitch + x * 4) >> 2;
      out.set(HEAP32.subarray(from, from + w), row * w);
    }
    for (let i = 0; i < out.length; ++i) out[i] |= 0xff000000;
    SDL2.ctx.putImageData(part, x, y);
    return 1;
  }, screen->pixels, screen->pitch, part.x, part.y, part.w, part.h);
  if (!sent) return false;
  // As SDL's update does: the page's thread goes back to the browser, which shows the frame.
  emscripten_sleep(0);
  return true;
}

}  // namespace platform
