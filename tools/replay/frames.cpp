// frames.cpp — the PNG files a failed replay leaves for a look.
#include "frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {

constexpr int WIDTH = 640, HEIGHT = 480;

}  // namespace

bool save_frame(const frame_pixels &pixels, const std::string &path) {
  if (pixels.size() != std::size_t(WIDTH) * HEIGHT) return false;
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t *>(pixels.data()), WIDTH, HEIGHT, 32,
                                                            WIDTH * 4, SDL_PIXELFORMAT_XRGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool load_frame(const std::string &path, frame_pixels &pixels) {
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return false;
  const bool ok = surface->w == WIDTH && surface->h == HEIGHT;
  if (ok) {
    pixels.resize(std::size_t(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
      const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const char *>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < WIDTH; ++x) pixels[std::size_t(y) * WIDTH + x] = row[x] & 0xFFFFFFu;
    }
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool save_difference(const frame_pixels &expected, const frame_pixels &actual, const std::string &path,
                     std::string &summary) {
  const std::size_t size = std::size_t(WIDTH) * HEIGHT;
  if (expected.size() != size || actual.size() != size) return false;
  frame_pixels picture(size);
  int count = 0, left = WIDTH, top = HEIGHT, right = -1, bottom = -1;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const std::size_t i = std::size_t(y) * WIDTH + x;
      const std::uint32_t e = expected[i] & 0xFFFFFFu;
      if (e != (actual[i] & 0xFFFFFFu)) {
        picture[i] = 0xFF00FFu;
        ++count;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      } else {
        const std::uint32_t grey = (((e >> 16) & 255) + ((e >> 8) & 255) + (e & 255)) / 12 + 32;
        picture[i] = grey << 16 | grey << 8 | grey;
      }
    }
  }
  summary = std::to_string(count) + " pixels differ";
  if (count > 0) {
    summary += ", within x " + std::to_string(left) + "-" + std::to_string(right) + ", y " + std::to_string(top) + "-" +
               std::to_string(bottom);
  }
  return save_frame(picture, path);
}
