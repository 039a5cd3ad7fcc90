// frames.cpp — the PNG files a failed replay leaves for a look.
#include "frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {

// True only when both sides are positive and the buffer holds exactly one pixel per position, so
// the callers can index it, or hand it to SDL, without further range checks.
bool whole(const frame_pixels &frame) {
  return frame.width > 0 && frame.height > 0 && frame.pixels.size() == std::size_t(frame.width) * std::size_t(frame.height);
}

std::string size_text(const frame_pixels &frame) { return std::to_string(frame.width) + " x " + std::to_string(frame.height); }

}  // namespace

bool save_frame(const frame_pixels &frame, const std::string &path) {
  if (!whole(frame)) return false;
  // The surface borrows the vector's memory rather than copying it, so the frame must outlive the
  // surface. Rows lie tightly packed, hence a pitch of four bytes times the width.
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t *>(frame.pixels.data()), frame.width,
                                                            frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_XRGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool load_frame(const std::string &path, frame_pixels &frame) {
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  // PNG files may load as palette, 24-bit or other formats; after this conversion each pixel is
  // one 32-bit word, which the copy below relies on.
  SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return false;
  frame.width = surface->w;
  frame.height = surface->h;
  frame.pixels.resize(std::size_t(frame.width) * std::size_t(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    // Rows are stepped by the pitch in bytes because SDL may pad them, while the frame's own rows
    // have no gap.
    const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const char *>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < frame.width; ++x) frame.pixels[std::size_t(y) * frame.width + x] = row[x] & 0xFFFFFFu;
  }
  SDL_FreeSurface(surface);
  return true;
}

bool save_difference(const frame_pixels &expected, const frame_pixels &actual, const std::string &path,
                     std::string &summary) {
  if (!whole(expected) || !whole(actual)) return false;
  if (expected.width != actual.width || expected.height != actual.height) {
    summary = "the frame is " + size_text(actual) + ", recorded " + size_text(expected);
    return false;
  }
  const int width = expected.width, height = expected.height;
  frame_pixels picture{width, height, std::vector<std::uint32_t>(expected.pixels.size())};
  // The box starts inside out, so the first differing pixel sets all four edges.
  int count = 0, left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = std::size_t(y) * width + x;
      // The top byte is masked off on both sides, so a difference there alone does not count.
      const std::uint32_t e = expected.pixels[i] & 0xFFFFFFu;
      if (e != (actual.pixels[i] & 0xFFFFFFu)) {
        picture.pixels[i] = 0xFF00FFu;
        ++count;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      } else {
        // A quarter of the average brightness plus 32: black becomes 32 and white 765 / 12 + 32 =
        // 95, dark enough for magenta to stand out.
        const std::uint32_t grey = (((e >> 16) & 255) + ((e >> 8) & 255) + (e & 255)) / 12 + 32;
        picture.pixels[i] = grey << 16 | grey << 8 | grey;
      }
    }
  }
  summary = std::to_string(count) + " pixels differ";
  if (count > 0) {
    summary += ", within x " + std::to_string(left) + "-" + std::to_string(right) + ", y " + std::to_string(top) + "-" +
               std::to_string(bottom);
  }
  // The picture is written even when nothing differs; the result tells whether it was saved, not
  // whether the frames match.
  return save_frame(picture, path);
}
